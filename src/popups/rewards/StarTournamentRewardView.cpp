#include "popups/rewards/StarTournamentRewardView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/quads/UIResourceQuad.h"

namespace fizzmere::popups {

std::string StarTournamentRewardView::TrophyPath(int rank)
{
    return rank == 1   ? "StarTournament/StarTrophys_Gold"
           : rank == 2 ? "StarTournament/StarTrophys_Silver"
                       : "StarTournament/StarTrophys_Bronze";
}

Weak<ButtonWithTitle> StarTournamentRewardView::ClaimButtonEnabled() const
{
    return claimButton ? claimButton->GetInstance<ButtonWithTitle>() : nullptr;
}

void StarTournamentRewardView::ViewLoad(const ui::ViewParameters&)
{
    if (claimButton)
        AimPlacedButton(*claimButton, Owner(), "ClaimClicked");
    const auto reward = Parameter(0).Get<events::StarTournamentConfig::Reward>();
    paid = Parameter(1).GetOr<PaidAction>({});
    descriptionLabel->SetText(Format(L::Get("Great Job! You completed the Star Tournament in rank {0}!"), reward.rank));
    SetIcon(reward.rank);
    if (const auto button = ClaimButtonEnabled())
        button->SetDisabled(false);
    itemReward = reward.items;
    rewardGrid->Reset();
    rewardGrid->Initialize(itemReward, true);
}

void StarTournamentRewardView::ViewDidAppear()
{
    currencyOverlay = ObtainOverlay<CurrencyOverlay>();
}

void StarTournamentRewardView::ViewDidDisappear()
{
    if (currencyOverlay)
        ReleaseOverlay<CurrencyOverlay>();
    currencyOverlay = nullptr;
}

void StarTournamentRewardView::SetIcon(int rank)
{
    trophyIcon->SetTextureResource(TrophyPath(rank));
}

void StarTournamentRewardView::ClaimClicked()
{
    FiberCtrl::Pool().Run(AnimateClaimSuccess());
}

Routine StarTournamentRewardView::AnimateClaimSuccess()
{
    const auto button = ClaimButtonEnabled();
    if (button && button->Disabled())
        co_return;
    if (button)
        button->SetDisabled(true);
    const auto inventory = player_state::InventoryManager::Instance();
    for (const player_state::ItemAmount& item : itemReward)
        inventory->Add(item.itemId, item.amount, "StarTournamentReward", {}, {});
    if (const PaidAction action = std::exchange(paid, {}))
        action();
    co_yield rewardGrid->Animate(false, true);
    Close(0);
}

void StarTournamentRewardView::Describe(TypeBuilder<StarTournamentRewardView>& type)
{
    type.Name("StarTournamentRewardView")
        .Base<UIView>()
        .Field("descriptionLabel", &StarTournamentRewardView::descriptionLabel)
        .Field("trophyIcon", &StarTournamentRewardView::trophyIcon)
        .Field("claimButton", &StarTournamentRewardView::claimButton)
        .Field("rewardGrid", &StarTournamentRewardView::rewardGrid)
        .Method("ClaimClicked", &StarTournamentRewardView::ClaimClicked);
}

} // namespace fizzmere::popups
