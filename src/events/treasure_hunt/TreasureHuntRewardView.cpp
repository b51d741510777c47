#include "events/treasure_hunt/TreasureHuntRewardView.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeBuilder.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "foundation/fibers/FiberHelper.h"
#include "map/MainMapView.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {

using board_view::SpineExtensions::AddAnimationInQueue;
using board_view::SpineExtensions::PlayAnimation;
using ui::UICamera;

namespace {

std::vector<player_state::ItemAmount> Rewards()
{
    const auto manager = liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>();
    return manager ? manager->Config().rewards : std::vector<player_state::ItemAmount>{};
}

} // namespace

void TreasureHuntRewardView::Describe(TypeBuilder<TreasureHuntRewardView>& type)
{
    type.Name("TreasureHuntRewardView")
        .Base<UIView>()
        .Field("ClaimButton", &TreasureHuntRewardView::ClaimButton)
        .Field("ClaimButtonDisabled", &TreasureHuntRewardView::ClaimButtonDisabled)
        .Field("presentSpine", &TreasureHuntRewardView::presentSpine)
        .Field("rewardGrid", &TreasureHuntRewardView::rewardGrid)
        .Field("chestOpenAnimationDelay", &TreasureHuntRewardView::chestOpenAnimationDelay)
        .Method("Claim", &TreasureHuntRewardView::Claim);
}

void TreasureHuntRewardView::ViewLoad(const ui::ViewParameters&)
{
    claimed = false;
    SetClaimButtonEnabled(true);
    PlayAnimation(*presentSpine, 0, "rumble", true);
    rewardGrid->Reset();
    rewardGrid->Initialize(Rewards(), true);
    rewardGrid->Owner()->SetActive(false);
}

void TreasureHuntRewardView::SetClaimButtonEnabled(bool enabled)
{
    ClaimButton->SetActive(enabled);
    ClaimButtonDisabled->SetActive(!enabled);
}

void TreasureHuntRewardView::Claim()
{
    if (std::exchange(claimed, true))
        return;
    animationFiber->Start(OpenChest());
}

Routine TreasureHuntRewardView::OpenChest()
{
    UICamera::DisableInput();
    // Also when the view closes early and its fiber ends here: the game must not stay without input.
    co_yield Fiber::OnExit{[] { UICamera::EnableInput(); }};

    SetClaimButtonEnabled(false);
    PlayAnimation(*presentSpine, 0, "open", false);
    co_yield FiberHelper::Wait(chestOpenAnimationDelay);
    AddAnimationInQueue(*presentSpine, 0, "open cycle", true, 0);
    rewardGrid->Owner()->SetActive(true);
    co_yield rewardGrid->Animate(false, true);
    Close(1);
    ui::UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>();
}

} // namespace fizzmere::events
