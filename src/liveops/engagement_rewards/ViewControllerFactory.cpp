/*
 * Pairs a newly created view with a new ViewController for each of the three ends of a claim. The
 * create methods differ only in the view they ask the resources for, and all controllers share one
 * view presentation. Nothing is shown until the caller runs the controller's ShowView.
 */
#include "liveops/engagement_rewards/ViewControllerFactory.h"

#include "liveops/engagement_rewards/AssetModelResources.h"
#include "liveops/engagement_rewards/ViewController.h"

namespace fizzmere::liveops::engagement_rewards {

ViewControllerFactory::ViewControllerFactory(Ref<IAssetModelResources> resources,
                                             Ref<ui::IViewPresentation> viewPresentation)
    : resources(std::move(resources)), viewPresentation(std::move(viewPresentation))
{}

Ref<IViewController> ViewControllerFactory::CreateClaimViewController()
{
    // If the resources give no view, the controller is still made, and its ShowView ends at once.
    return New<ViewController>(viewPresentation, resources->CreateEngagementRewardsClaimView());
}

Ref<IViewController> ViewControllerFactory::CreateAlreadyClaimedViewController()
{
    return New<ViewController>(viewPresentation, resources->CreateEngagementRewardsAlreadyClaimedView());
}

Ref<IViewController> ViewControllerFactory::CreateFailedViewController()
{
    return New<ViewController>(viewPresentation, resources->CreateEngagementRewardsFailedView());
}

} // namespace fizzmere::liveops::engagement_rewards
