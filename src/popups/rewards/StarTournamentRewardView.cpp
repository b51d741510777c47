/*
 * Shows the trophy and the prize of a finished star tournament, leaving the display of the items
 * to PrizeClaimView. ViewLoad reads the reward and the optional action, and Pay later adds the
 * items to the inventory and runs that action. The currency overlay is held from the view's
 * appearance to its disappearance.
 */
#include "popups/rewards/StarTournamentRewardView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "ui/widgets/quads/UIResourceQuad.h"

namespace fizzmere::popups {

std::string StarTournamentRewardView::TrophyPath(int rank)
{
    return rank == 1   ? "StarTournament/StarTrophys_Gold"
           : rank == 2 ? "StarTournament/StarTrophys_Silver"
                       : "StarTournament/StarTrophys_Bronze";
}

void StarTournamentRewardView::ViewLoad(const ui::ViewParameters&)
{
    const auto reward = Parameter(0).Get<events::StarTournamentConfig::Reward>();
    // Without a second parameter this stores an empty function, which Pay skips.
    paid = Parameter(1).GetOr<PaidAction>({});
    trophyIcon->SetTextureResource(TrophyPath(reward.rank));
    ShowPrize(Format(L::Get("Great Job! You completed the Star Tournament in rank {0}!"), reward.rank), reward.items);
}

void StarTournamentRewardView::ViewDidAppear()
{
    currencyOverlay = ObtainOverlay<CurrencyOverlay>();
}

void StarTournamentRewardView::ViewDidDisappear()
{
    // Releases just what ViewDidAppear obtained; clearing the pointer afterwards keeps a repeated
    // call from releasing twice.
    if (currencyOverlay)
        ReleaseOverlay<CurrencyOverlay>();
    currencyOverlay = nullptr;
}

void StarTournamentRewardView::Pay()
{
    const auto inventory = player_state::InventoryManager::Instance();
    for (const player_state::ItemAmount& item : items)
        inventory->Add(item.itemId, item.amount, "StarTournamentReward", {}, {});
    // The exchange empties the member before the call, so the action cannot run again even if it
    // leads back here.
    if (const PaidAction action = std::exchange(paid, {}))
        action();
}

void StarTournamentRewardView::Describe(TypeBuilder<StarTournamentRewardView>& type)
{
    type.Name("StarTournamentRewardView")
        .Base<PrizeClaimView>()
        .Field("trophyIcon", &StarTournamentRewardView::trophyIcon);
}

} // namespace fizzmere::popups
