/*
 * Runs a present from rumbling to opened. ViewLoad fills the grid but hides it, Claim starts
 * OpenPresent once, and that routine plays the opening, shows the grid, waits for its flight and
 * closes the view.
 */
#include "popups/rewards/PresentRewardView.h"

#include "board_view/animation/SpineExtensions.h"
#include "foundation/fibers/FiberHelper.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/input/UICamera.h"

namespace fizzmere::popups {

using board_view::SpineExtensions::AddAnimationInQueue;
using board_view::SpineExtensions::PlayAnimation;
using ui::UICamera;

void PresentRewardView::ViewLoad(const ui::ViewParameters&)
{
    // Makes the view claimable again when it is loaded another time.
    claimed = false;
    SetClaimButtonEnabled(true);
    PlayAnimation(*presentSpine, 0, "rumble", true);
    rewardGrid->Reset();
    rewardGrid->Initialize(Rewards(), true);
    rewardGrid->Owner()->SetActive(false);
}

void PresentRewardView::SetClaimButtonEnabled(bool enabled)
{
    ClaimButton->SetActive(enabled);
    ClaimButtonDisabled->SetActive(!enabled);
}

void PresentRewardView::Claim()
{
    if (std::exchange(claimed, true))
        return;
    // The view owns this fiber and terminates it in ViewWillDisappear.
    animationFiber->Start(OpenPresent());
}

Routine PresentRewardView::OpenPresent()
{
    UICamera::DisableInput();
    // Also when the view closes early and its fiber ends here: the game must not stay without input.
    co_yield Fiber::OnExit{[] { UICamera::EnableInput(); }};

    SetClaimButtonEnabled(false);
    PlayAnimation(*presentSpine, 0, "open", false);
    co_yield FiberHelper::Wait(chestOpenAnimationDelay);
    // Queued behind "open", so the loop follows the opening instead of cutting it off.
    AddAnimationInQueue(*presentSpine, 0, "open cycle", true, 0);
    rewardGrid->Owner()->SetActive(true);
    co_yield rewardGrid->Animate(false, true);
    Close(1);
    // Follows the close in the same step, with no wait between them.
    Delivered();
}

} // namespace fizzmere::popups
