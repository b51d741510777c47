/*
 * Wires up the claim flow and makes one flow per request. At boot the builder creates the view
 * resources, the analytics reporter and the view controller factory once, and puts them with the
 * services it receives into a single ClaimFlowFactory. Each CreateClaimFlow then hands the same
 * five references to a new ClaimFlow, so separate runs share these collaborators but not the flow
 * object itself.
 */
#include "liveops/engagement_rewards/ClaimFlowFactory.h"

#include "analytics/client/IAnalytics.h"
#include "liveops/engagement_rewards/AnalyticsReporter.h"
#include "liveops/engagement_rewards/AssetModelResources.h"
#include "liveops/engagement_rewards/ClaimFlow.h"
#include "liveops/engagement_rewards/ViewControllerFactory.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::liveops::engagement_rewards {

ClaimFlowFactory::ClaimFlowFactory(
    Ref<IEngagementRewards> engagementRewards,
    Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
    Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider, Ref<IViewControllerFactory> viewControllerFactory,
    Ref<IAnalyticsReporter> analyticsReporter)
    : engagementRewards(std::move(engagementRewards)),
      waitForProgressViewController(std::move(waitForProgressViewController)),
      rewardFlowProvider(std::move(rewardFlowProvider)),
      viewControllerFactory(std::move(viewControllerFactory)),
      analyticsReporter(std::move(analyticsReporter))
{}

Ref<IClaimFlow> ClaimFlowFactory::CreateClaimFlow()
{
    // The references are copied rather than moved, because the factory must keep its own for the
    // next call.
    return New<ClaimFlow>(engagementRewards, waitForProgressViewController, rewardFlowProvider, viewControllerFactory,
                          analyticsReporter);
}

foundation::SystemBuilder EngagementRewardsFlowSystemBuilder()
{
    // The IEngagementRewards taken here is the interface that EngagementRewardsSystemBuilder
    // publishes, so flows work on the same pending gifts that the link handler fills.
    return [](Ref<IEngagementRewards> engagementRewards, Ref<analytics::IAnalytics> analytics,
              Ref<ui::IViewPresentation> viewPresentation,
              Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
              Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider) {
        const auto resources = New<AssetModelResources>();
        const auto reporter = New<AnalyticsReporter>(analytics);
        const auto viewControllerFactory = New<ViewControllerFactory>(resources, viewPresentation);
        // Only the factory is published; the resources, reporter and view controller factory stay
        // reachable through it alone.
        return foundation::Publish<IEngagementRewardsFlowClaimFlowFactory>(New<ClaimFlowFactory>(
            engagementRewards, waitForProgressViewController, rewardFlowProvider, viewControllerFactory, reporter));
    };
}

} // namespace fizzmere::liveops::engagement_rewards
