/*
 * Chooses a layout for an offer's rewards and fills it with a coin label and item tiles. The
 * creator asks the reward information which kinds of item are present, has the asset model create
 * the matching layout, sets the grid width where needed and then calls DoLayout. The reward view
 * stands apart from this and only forwards its rewards to an extension.
 */
#include "purchases/offers/RewardLayouts.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "popups/rewards/RewardItem.h"
#include "purchases/offers/OfferValidation.h"
#include "purchases/offers/SpecialOfferView.h"
#include "runtime/json/JsonSerializer.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"

namespace fizzmere::purchases::offers {

using player_state::ItemAmount;

// Adds tiles without removing earlier ones, so a second call on the same layout would show the
// items twice.
void RewardLayout::DoLayout(const std::vector<ItemAmount>& rewards, IRewardInformationProvider& information)
{
    // Without a coin entry the label keeps its present text.
    if (coins && information.AnyCoinItem(rewards))
        coins->SetText(information.GetFormattedCoinsAmount(rewards).value_or(""));
    if (!grid)
        return;
    const Weak<SceneObject> gridObject = grid->Owner();
    for (const ItemAmount& reward : rewards)
    {
        // Coins are shown by the label, not as a tile.
        if (information.IsCoinItem(reward))
            continue;
        const Weak<popups::RewardItem> tile = information.GetBoosterItemInstance(reward);
        const Weak<SceneObject> tileObject = tile->Owner();
        // The tile arrives without a parent; it joins the grid before its local position is set,
        // since that position is relative to the parent.
        tileObject->SetParent(gridObject, Keep::Local);
        tileObject->SetLocalPosition(gridObject->LocalPosition());
        // Recursive, so the tile's children move to the grid's layer as well.
        tileObject->SetLayerRecursively(gridObject->Layer());
    }
}

void RewardLayout::SetupGrid(int columns)
{
    if (grid)
        grid->numColums = columns;
}

void RewardLayout::Describe(TypeBuilder<RewardLayout>& type)
{
    type.Name("RewardLayout").Base<Component>().Field("grid", &RewardLayout::grid).Field("coins", &RewardLayout::coins);
}

Weak<IRewardLayout> RewardLayoutCreator::Create(const std::vector<ItemAmount>& rewards)
{
    const bool coin = information->AnyCoinItem(rewards);
    const bool booster = information->AnyBoosterItems(rewards);
    const int tiles = information->GetAmountOfNonCoinsItems(rewards);

    Weak<IRewardLayout> layout;
    // Four tiles give 2 columns, five give 3. With coins beside boosters the limit drops, so three
    // tiles already give 3.
    int columns = tiles > 4 ? 3 : 2;
    if (coin && booster)
    {
        layout = assets->CreateRewardLayoutBoostersAndCoins();
        columns = tiles > 2 ? 3 : 2;
    }
    else if (booster)
        layout = assets->CreateRewardLayoutBoostersOnly();
    else if (coin)
        layout = assets->CreateRewardLayoutCoinsOnly();
    else if (information->AnyFeatureSpecificItem(rewards))
        layout = assets->CreateRewardLayoutFeatureSpecificItemsOnly();
    else
        throw Error("Reward combination is not supported. Reward=" + runtime::JsonSerializer::Encode(rewards, true, 2));

    // Skipped for the layout that holds coins alone, which has no item grid to size.
    if (booster || !coin)
        layout->SetupGrid(columns);
    layout->DoLayout(rewards, *information);
    return layout;
}

void SpecialOfferRewardView::Initialize(const std::vector<ItemAmount>& rewards)
{
    // An offer view without an extension is valid and does nothing here.
    if (const Weak<ISpecialOfferRewardViewExtention> extension = Extension())
        extension->Initialize(rewards);
}

void SpecialOfferRewardView::Describe(TypeBuilder<SpecialOfferRewardView>& type)
{
    type.Name("SpecialOfferRewardView").Base<ui::UIView>();
}

void RegisterRewardLayoutTypes(TypeModule& module)
{
    module.Add<RewardLayout>();
    module.Add<SpecialOfferRewardView>();
}

} // namespace fizzmere::purchases::offers
