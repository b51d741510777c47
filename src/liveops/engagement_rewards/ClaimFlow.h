#pragma once

#include "liveops/engagement_rewards/EngagementRewards.h"
#include "player_state/inventory/ItemAmount.h"

// Claims a gift that came through a link, and shows the player what it gave.

namespace fizzmere::liveops::engagement_rewards {

class IAnalyticsReporter;
class IViewControllerFactory;

/// The progress view that the game shows while a gift is claimed.
class IEngagementRewardsFlowWaitForProgressViewController : public virtual Object
{
public:
    virtual void ShowView(const std::string& text) = 0;
    virtual void CloseView() = 0;
};

/// Gives the claimed items to the player and shows them.
class IEngagementRewardsFlowRewardFlowProvider : public virtual Object
{
public:
    virtual Routine GiveItems(std::vector<player_state::ItemAmount> items) = 0;
};

class IClaimFlow : public virtual Object
{
public:
    virtual Routine Run() = 0;
};

/// One run: the oldest pending gift is fetched and claimed, then given, or the player is told why not.
class ClaimFlow : public IClaimFlow
{
public:
    ClaimFlow(Ref<IEngagementRewards> engagementRewards,
              Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
              Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider,
              Ref<IViewControllerFactory> viewControllerFactory, Ref<IAnalyticsReporter> analyticsReporter);

    Routine Run() override;

private:
    void LogEvent(const std::string& identifier, const EngagementReward& reward, const std::string& state);
    void LogErrorEvent(const std::string& identifier);

    Ref<IEngagementRewards> engagementRewards;
    Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController;
    Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider;
    Ref<IViewControllerFactory> viewControllerFactory;
    Ref<IAnalyticsReporter> analyticsReporter;
};

std::vector<player_state::ItemAmount> ItemAmountsOf(const EngagementReward& reward);

void RegisterClaimFlowTypes(TypeModule& module);

} // namespace fizzmere::liveops::engagement_rewards
