/*
 * Splits each package between the registered older sources and the inner distributor: an item that
 * any source supports goes to the sources, the rest to the inner one. Withdrawals and the amounts
 * that Get returns come from the inner distributor. The sources are asked afresh on each call, so
 * a registration takes effect at once.
 */
#include "purchases/core/LegacyGameItemsDistributor.h"

#include <algorithm>

namespace fizzmere::purchases {

bool LegacyGameItemsDistributor::IsLegacy(const GameItemAmount& amount) const
{
    return std::ranges::any_of(sources, [&](const auto& source) { return source->IsItemSupported(amount); });
}

void LegacyGameItemsDistributor::Distribute(const GameItemsDistributionPackage& distribution)
{
    std::vector<GameItemAmount> legacy;
    GameItemsPackage others;
    for (const GameItemAmount& amount : distribution.package.items)
        (IsLegacy(amount) ? legacy : others.items).push_back(amount);

    if (!legacy.empty())
        for (const Ref<ISupportedGameItems>& source : sources)
            source->GiveItems(legacy, distribution.descriptionOfOrigin);
    if (!others.items.empty())
        inner->Distribute(GameItemsDistributionPackage{std::move(others), distribution.descriptionOfOrigin});
}

bool LegacyGameItemsDistributor::CanWithdraw(const GameItemAmount& amount) const
{
    // The inner distributor comes first, and its refusal is final: a source that would allow the
    // withdrawal is not asked.
    if (inner->CanHandle(amount))
        return inner->CanWithdraw(amount);
    return std::ranges::any_of(sources, [&](const auto& source) {
        return Is<IWithdrawable>(source) && As<IWithdrawable>(source)->CanWithdraw(amount);
    });
}

GameItemAmount LegacyGameItemsDistributor::Get(const GameItemId& id) const
{
    // The sources are asked too, but only a consumer's answer counts.
    for (const Ref<ISupportedGameItems>& source : sources)
        if (Is<IAccessible>(source) && source->IsItemSupported({id, 0}))
            As<IAccessible>(source)->Get(id.item.value_or(""));
    return inner->Get(id);
}

} // namespace fizzmere::purchases
