#pragma once

#include "foundation/boot/SystemBuilder.h"

// Makes a claim flow for each run; the boot builds it over the game's progress view and reward hand-over.

namespace fizzmere::liveops::engagement_rewards {

class IAnalyticsReporter;
class IClaimFlow;
class IEngagementRewards;
class IEngagementRewardsFlowRewardFlowProvider;
class IEngagementRewardsFlowWaitForProgressViewController;
class IViewControllerFactory;

class IEngagementRewardsFlowClaimFlowFactory : public virtual Object
{
public:
    virtual Ref<IClaimFlow> CreateClaimFlow() = 0;
};

class ClaimFlowFactory : public IEngagementRewardsFlowClaimFlowFactory
{
public:
    ClaimFlowFactory(Ref<IEngagementRewards> engagementRewards,
                     Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
                     Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider,
                     Ref<IViewControllerFactory> viewControllerFactory, Ref<IAnalyticsReporter> analyticsReporter);

    Ref<IClaimFlow> CreateClaimFlow() override;

private:
    Ref<IEngagementRewards> engagementRewards;
    Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController;
    Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider;
    Ref<IViewControllerFactory> viewControllerFactory;
    Ref<IAnalyticsReporter> analyticsReporter;
};

/// Builds the claim flow over the game's progress view and reward hand-over, published as its factory.
foundation::SystemBuilder EngagementRewardsFlowSystemBuilder();

} // namespace fizzmere::liveops::engagement_rewards
