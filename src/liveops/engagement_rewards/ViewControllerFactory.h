/*
 * Hides behind an interface how the views of a claim are created, so that ClaimFlow depends on
 * neither the resources nor the presentation.
 */
#pragma once

#include "core/object/Ref.h"

// Makes the controller of each view of a gift's claim, over a new view from the templates.

namespace fizzmere::ui {
class IViewPresentation;
}

namespace fizzmere::liveops::engagement_rewards {

class IAssetModelResources;
// A forward declaration is enough to pass the reference on; code that calls ShowView must include
// ViewController.h.
class IViewController;

class IViewControllerFactory : public virtual Object
{
public:
    virtual Ref<IViewController> CreateClaimViewController() = 0;
    virtual Ref<IViewController> CreateAlreadyClaimedViewController() = 0;
    virtual Ref<IViewController> CreateFailedViewController() = 0;
};

class ViewControllerFactory : public IViewControllerFactory
{
public:
    ViewControllerFactory(Ref<IAssetModelResources> resources, Ref<ui::IViewPresentation> viewPresentation);

    Ref<IViewController> CreateClaimViewController() override;
    Ref<IViewController> CreateAlreadyClaimedViewController() override;
    Ref<IViewController> CreateFailedViewController() override;

private:
    // Kept for the factory's whole life, since every create call asks it for another view.
    Ref<IAssetModelResources> resources;
    Ref<ui::IViewPresentation> viewPresentation;
};

} // namespace fizzmere::liveops::engagement_rewards
