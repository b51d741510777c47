#pragma once

#include "ads/placements/Placement.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/engagement_rewards/ClaimFlow.h"
#include "liveops/engagement_rewards/ClaimFlowFactory.h"
#include "liveops/engagement_rewards/ViewController.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::player_state {
class IInventoryService;
}

namespace fizzmere::ui {
class ISpinnerViewController;
class UIViewManager;
} // namespace fizzmere::ui

namespace fizzmere::game::engagement_rewards {

using namespace liveops::engagement_rewards;

/// The base of the gift's three views: its button makes it ready to close, and the claim flow closes it.
class EngagementRewardViewBase : public ui::UIView, public IEngagementRewardView
{
public:
    bool IsReadyToClose() const override { return isReadyToClose; }
    Weak<ui::UIView> View() override { return Weak<ui::UIView>(this); }

    /// Bound to the template's button.
    void CloseView() { isReadyToClose = true; }

private:
    bool isReadyToClose = false;
};

class ClaimView : public EngagementRewardViewBase
{};

class AlreadyClaimedView : public EngagementRewardViewBase
{};

class FailedView : public EngagementRewardViewBase
{};

class WaitForProgressViewController : public IEngagementRewardsFlowWaitForProgressViewController
{
public:
    explicit WaitForProgressViewController(Ref<ui::ISpinnerViewController> spinnerViewController);

    void ShowView(const std::string& text) override;
    void CloseView() override;

private:
    Ref<ui::ISpinnerViewController> spinnerViewController;
    std::optional<Weak<Object>> spinnerView;
};

class IEngagementRewardsAnimator : public virtual Object
{
public:
    virtual Routine AnimateClaimingRewards(std::vector<player_state::ItemAmount> items) = 0;
};

/// Shows the claimed items in the game's reward view.
class EngagementRewardsAnimator : public IEngagementRewardsAnimator
{
public:
    explicit EngagementRewardsAnimator(Weak<ui::UIViewManager> viewManager);

    Routine AnimateClaimingRewards(std::vector<player_state::ItemAmount> items) override;

private:
    Weak<ui::UIViewManager> viewManager;
};

class RewardFlowProvider : public IEngagementRewardsFlowRewardFlowProvider
{
public:
    RewardFlowProvider(Ref<player_state::IInventoryService> inventoryService,
                       Ref<IEngagementRewardsAnimator> engagementRewardsClaimAnimator);

    Routine GiveItems(std::vector<player_state::ItemAmount> items) override;

private:
    Ref<player_state::IInventoryService> inventoryService;
    Ref<IEngagementRewardsAnimator> engagementRewardsClaimAnimator;
};

/// "EngagementRewards" among a placement's runnables: one claim flow each time the placement runs.
class PlacementRunnable : public ads::IPlacementRunnableNoBreak
{
public:
    explicit PlacementRunnable(Ref<IEngagementRewardsFlowClaimFlowFactory> viewsFlowFactory);

    std::string ID() const override { return "EngagementRewards"; }
    Routine Run(Ref<ads::PlacementViewMediator> mediator) override;

private:
    Ref<IEngagementRewardsFlowClaimFlowFactory> viewsFlowFactory;
};

/// Publishes the reward hand-over and the progress view that the claim flow uses.
foundation::SystemBuilder EngagementRewardsClientSystemBuilder();
/// Registers the placement runnable.
foundation::SystemBuilder EngagementRewardsPlacementSystemBuilder();

void RegisterEngagementRewardViewTypes(TypeModule& module);

} // namespace fizzmere::game::engagement_rewards
