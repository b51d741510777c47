/*
 * Supplies the game's side of the engagement reward claim flow: a progress spinner, the hand-over
 * of items and the view that presents them. A placement run asks the factory for a claim flow and
 * runs it; items given through the reward provider go to the inventory first and are then passed
 * to the animator. One builder publishes the services, the other registers the placement runnable.
 */
#include "game/engagement_rewards/EngagementRewardViews.h"

#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "player_state/inventory/IInventoryService.h"
#include "popups/rewards/RewardView.h"
#include "runtime/logging/Log.h"
#include "ui/shared/SpinnerViewController.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/UIViewState.h"

namespace fizzmere::game::engagement_rewards {

using player_state::ItemAmount;

namespace {

inline constexpr runtime::Category LogCategory{"EngagementRewards"};

} // namespace

WaitForProgressViewController::WaitForProgressViewController(Ref<ui::ISpinnerViewController> spinnerViewController)
    : spinnerViewController(std::move(spinnerViewController))
{}

void WaitForProgressViewController::ShowView(const std::string& text)
{
    // While a handle is held, a further call does nothing and its text is dropped, so one
    // controller opens one spinner at a time.
    if (!spinnerView)
        spinnerView = spinnerViewController->ShowSpinnerView(text);
}

void WaitForProgressViewController::CloseView()
{
    if (!spinnerView)
        return;
    spinnerViewController->CloseSpinnerView(*spinnerView);
    // The optional records that a handle was taken, not that its view is alive; this reset is what
    // lets the next ShowView open a new spinner.
    spinnerView.reset();
}

EngagementRewardsAnimator::EngagementRewardsAnimator(Weak<ui::UIViewManager> viewManager)
    : viewManager(std::move(viewManager))
{}

Routine EngagementRewardsAnimator::AnimateClaimingRewards(std::vector<ItemAmount> items)
{
    const auto state = viewManager->ShowView<popups::RewardView>(
        {Any(popups::RewardView::Input{L::Get("Rewards"), std::move(items)})});
    // Holds the caller until the reward view closes, so GiveItems does not finish before then
    // either.
    co_yield state->WaitForClose();
}

RewardFlowProvider::RewardFlowProvider(Ref<player_state::IInventoryService> inventoryService,
                                       Ref<IEngagementRewardsAnimator> engagementRewardsClaimAnimator)
    : inventoryService(std::move(inventoryService)),
      engagementRewardsClaimAnimator(std::move(engagementRewardsClaimAnimator))
{}

Routine RewardFlowProvider::GiveItems(std::vector<ItemAmount> items)
{
    // The inventory is filled before the view opens, so the items do not depend on the view being
    // closed. An amount of 0 passes the check below and is added like the others.
    for (const ItemAmount& item : items)
    {
        // The inventory refuses a negative amount; the other items still arrive.
        if (item.amount < 0)
        {
            runtime::Log::Error(LogCategory, "Should not Add Negative amount: " + item.itemId);
            continue;
        }
        inventoryService->Add(item.itemId, item.amount, std::string("EngagementReward"));
    }
    // The list may be moved only here, after the loop has finished reading it.
    co_yield engagementRewardsClaimAnimator->AnimateClaimingRewards(std::move(items));
}

PlacementRunnable::PlacementRunnable(Ref<IEngagementRewardsFlowClaimFlowFactory> viewsFlowFactory)
    : viewsFlowFactory(std::move(viewsFlowFactory))
{}

Routine PlacementRunnable::Run(Ref<ads::PlacementViewMediator>)
{
    // The mediator is not needed. The placement's run lasts as long as the claim flow does.
    co_yield viewsFlowFactory->CreateClaimFlow()->Run();
}

foundation::SystemBuilder EngagementRewardsClientSystemBuilder()
{
    return [](Ref<player_state::IInventoryService> inventoryService, Ref<ui::UIViewManager> viewManager,
              Ref<ui::ISpinnerViewController> spinnerViewController) {
        const auto animator = New<EngagementRewardsAnimator>(viewManager);
        const auto provider = New<RewardFlowProvider>(inventoryService, animator);
        const auto controller = New<WaitForProgressViewController>(spinnerViewController);
        // The arguments follow the order of the interfaces: the reward provider first, then the
        // progress controller.
        return foundation::Publish<IEngagementRewardsFlowRewardFlowProvider,
                                   IEngagementRewardsFlowWaitForProgressViewController>(provider, controller);
    };
}

foundation::SystemBuilder EngagementRewardsPlacementSystemBuilder()
{
    return [](Ref<IEngagementRewardsFlowClaimFlowFactory> viewsFlowFactory,
              Ref<ads::IPlacementRunnableRegistry> placementRunnableRegistry) {
        placementRunnableRegistry->RegisterRunnable(New<PlacementRunnable>(viewsFlowFactory));
        // Nothing is published; this builder runs for the registration alone.
        return foundation::Publish<>();
    };
}

void RegisterEngagementRewardViewTypes(TypeModule& module)
{
    // The base is added before the views that name it as theirs. Each view registers CloseView
    // under that name, by which a template's button can reach it.
    module.Add<EngagementRewardViewBase>("Fizzmere.EngagementRewards.EngagementRewardViewBase").Base<ui::UIView>();
    module.Add<ClaimView>("ClaimView").Base<EngagementRewardViewBase>().Method("CloseView", &ClaimView::CloseView);
    module.Add<AlreadyClaimedView>("AlreadyClaimedView")
        .Base<EngagementRewardViewBase>()
        .Method("CloseView", &AlreadyClaimedView::CloseView);
    module.Add<FailedView>("FailedView").Base<EngagementRewardViewBase>().Method("CloseView", &FailedView::CloseView);
}

} // namespace fizzmere::game::engagement_rewards
