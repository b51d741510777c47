/*
 * Thanks the player for a survey with a present that is paid for and opened on a claim. ViewLoad
 * fills the reward grid but hides it; Claim starts a fiber that pays, plays the opening, reveals
 * the grid, flies the items and closes. The claimed flag lets one claim through per loading of the
 * view.
 */
#include "popups/rewards/SurveyRewardView.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/Buttons.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::popups {

using namespace board_view;

void SurveyRewardView::ViewLoad(const ui::ViewParameters&)
{
    if (claimButton)
        AimPlacedButton(*claimButton, Owner(), "Claim");
    rewardConfig = Parameter(0).Get<liveops::surveys::SurveyRewardData>();
    // A pooled view is shown again for another survey.
    claimed = false;
    // An empty text hides the whole title object, which also brings the title back after
    // ClaimRewards has hidden it in an earlier showing.
    title->Owner()->SetActive(!rewardConfig.text.empty());
    title->SetText(rewardConfig.text);
    SetClaimButtonEnabled(true);
    if (presentSpine)
        SpineExtensions::PlayAnimation(*presentSpine, 0, "Claim", true, true);
    rewardGrid->Reset();
    rewardGrid->Initialize(rewardConfig.items, true);
    // The items stay hidden until the present has opened.
    rewardGrid->Owner()->SetActive(false);
}

void SurveyRewardView::SetClaimButtonEnabled(bool enabled)
{
    if (claimButton)
        claimButton->Owner()->SetActive(enabled);
    if (claimButtonDisabled)
        claimButtonDisabled->Owner()->SetActive(!enabled);
}

void SurveyRewardView::Claim()
{
    if (claimed)
        return;
    // Set before the fiber starts, so a second click cannot pay again or restart the sequence.
    claimed = true;
    animationFiber->Start(ClaimRewards());
}

Routine SurveyRewardView::ClaimRewards()
{
    ui::UICamera::DisableInput();
    // Registered right after input is disabled, so that input returns even when the fiber is
    // terminated because the view disappears or is destroyed.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    SetClaimButtonEnabled(false);
    title->Owner()->SetActive(false);

    // Payment precedes the opening and its delay, so closing the view during them costs the player
    // nothing. The grid also expects the rewards to be in the inventory when it animates.
    const auto inventory = player_state::InventoryManager::Instance();
    for (const player_state::ItemAmount& item : rewardConfig.items)
        inventory->Add(item.itemId, item.amount, "Survey", {}, {});

    if (presentSpine)
        SpineExtensions::PlayAnimation(*presentSpine, 0, "opening", false);
    co_yield FiberHelper::Wait(chestOpenAnimationDelay);

    // The looping animation is queued behind "opening" on the same track instead of replacing it.
    if (presentSpine)
        SpineExtensions::AddAnimationInQueue(*presentSpine, 0, "open cycle", true, 0);
    rewardGrid->Owner()->SetActive(true);
    co_yield rewardGrid->Animate(false, true);
    Close(1);
}

void SurveyRewardView::Describe(TypeBuilder<SurveyRewardView>& type)
{
    type.Name("SurveyRewardView")
        .Base<UIView>()
        .Field("ClaimButton", &SurveyRewardView::claimButton)
        .Field("ClaimButtonDisabled", &SurveyRewardView::claimButtonDisabled)
        .Field("presentSpine", &SurveyRewardView::presentSpine)
        .Field("rewardGrid", &SurveyRewardView::rewardGrid)
        .Field("chestOpenAnimationDelay", &SurveyRewardView::chestOpenAnimationDelay)
        .Field("title", &SurveyRewardView::title)
        .Method("Claim", &SurveyRewardView::Claim);
}

} // namespace fizzmere::popups
