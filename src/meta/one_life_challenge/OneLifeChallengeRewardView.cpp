#include "meta/one_life_challenge/OneLifeChallengeRewardView.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeBuilder.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "foundation/fibers/FiberHelper.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/input/UICamera.h"

namespace fizzmere::meta {

using board_view::SpineExtensions::AddAnimationInQueue;
using board_view::SpineExtensions::PlayAnimation;
using ui::UICamera;

namespace {

std::vector<player_state::ItemAmount> Rewards()
{
    const auto manager = liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>();
    return manager ? manager->Config().rewards : std::vector<player_state::ItemAmount>{};
}

} // namespace

void OneLifeChallengeRewardView::Describe(TypeBuilder<OneLifeChallengeRewardView>& type)
{
    type.Name("OneLifeChallengeRewardView")
        .Base<UIView>()
        .Field("ClaimButton", &OneLifeChallengeRewardView::ClaimButton)
        .Field("ClaimButtonDisabled", &OneLifeChallengeRewardView::ClaimButtonDisabled)
        .Field("presentSpine", &OneLifeChallengeRewardView::presentSpine)
        .Field("rewardGrid", &OneLifeChallengeRewardView::rewardGrid)
        .Field("chestOpenAnimationDelay", &OneLifeChallengeRewardView::chestOpenAnimationDelay)
        .Method("Claim", &OneLifeChallengeRewardView::Claim);
}

void OneLifeChallengeRewardView::ViewLoad(const ui::ViewParameters&)
{
    SetClaimButtonEnabled(true);
    PlayAnimation(*presentSpine, 0, "rumble", true);
    rewardGrid->Reset();
    rewardGrid->Initialize(Rewards(), true);
    rewardGrid->Owner()->SetActive(false);
}

void OneLifeChallengeRewardView::SetClaimButtonEnabled(bool enabled)
{
    ClaimButton->SetActive(enabled);
    ClaimButtonDisabled->SetActive(!enabled);
}

void OneLifeChallengeRewardView::Claim()
{
    if (std::exchange(claimed, true))
        return;
    animationFiber->Start(OpenPresent());
}

Routine OneLifeChallengeRewardView::OpenPresent()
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
}

} // namespace fizzmere::meta
