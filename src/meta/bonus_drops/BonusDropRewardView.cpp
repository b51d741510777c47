/*
 * Runs the claiming of a bonus drop prize. ViewLoad sets the widgets to their unclaimed look, the
 * first click starts a fiber, and that fiber takes the prize from the manager, shows it and calls
 * the finished callback.
 */
#include "meta/bonus_drops/BonusDropRewardView.h"

#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/bonus_drops/BonusDropUI.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/input/UICamera.h"

namespace fizzmere::meta {

using ui::UICamera;

void BonusDropRewardView::Describe(TypeBuilder<BonusDropRewardView>& type)
{
    type.Name("BonusDropRewardView")
        .Base<UIView>()
        .Field("claimButton", &BonusDropRewardView::claimButton)
        .Field("claimButtonDisabled", &BonusDropRewardView::claimButtonDisabled)
        .Field("rewardGrid", &BonusDropRewardView::rewardGrid)
        .Field("ornament", &BonusDropRewardView::ornament)
        .Field("bonusDropUI", &BonusDropRewardView::bonusDropUI)
        .Method("ClaimClicked", &BonusDropRewardView::ClaimClicked);
}

void BonusDropRewardView::ViewLoad(const ui::ViewParameters&)
{
    const Any first = Parameter(0);
    // A first parameter of another type gives an empty callback, which Claim tests before calling.
    parameters = first.Is<Params>() ? first.Get<Params>() : Params{};
    claimButton->SetActive(true);
    claimButtonDisabled->SetActive(false);
    rewardGrid->Owner()->SetActive(false);
    bonusDropUI->UpdateUI();
}

void BonusDropRewardView::ClaimClicked()
{
    // The exchange returns the old value, so a second click sees true and starts no second claim.
    if (std::exchange(claimed, true))
        return;
    FiberCtrl::Pool().Run(Claim());
}

Routine BonusDropRewardView::Claim()
{
    UICamera::DisableInput();
    // Tied to the fiber's exit rather than to its last line, so the early and late steps share one
    // release.
    co_yield Fiber::OnExit{[] { UICamera::EnableInput(); }};

    claimButton->SetActive(false);
    claimButtonDisabled->SetActive(true);
    ornament->SetActive(false);
    const auto prize = foundation::ManagerRepository::Get<BonusDropManager>()->ClaimPrize();
    rewardGrid->Reset();
    if (prize)
        rewardGrid->Initialize({*prize}, true);
    rewardGrid->Owner()->SetActive(true);
    // Copied before Close, so the callback does not depend on the view's own parameters
    // afterwards.
    const auto finished = parameters.finished;
    Close(1);
    if (prize)
        co_yield rewardGrid->Animate(true, true);
    if (finished)
        finished();
}

} // namespace fizzmere::meta
