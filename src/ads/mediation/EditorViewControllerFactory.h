/*
 * Declares an abstract factory with one method for each kind of ad, and the development
 * implementation that keeps what its controllers need. Code that holds only the interface gets a
 * controller without knowing its class. The controller and model types are only forward-declared,
 * so a source file that creates or uses them has to include their headers itself.
 */
#pragma once

#include "core/object/Ref.h"

// Makes the controllers that show the development ads' views, one for each ad shown.

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::ui {
class IViewPresentation;
}

namespace fizzmere::ads::mediation {

class IAssetModel;
class IInterstitialViewController;
class IRewardedVideoViewController;

class IViewControllerFactory : public virtual Object
{
public:
    virtual Ref<IRewardedVideoViewController> CreateRewardedVideoViewController() = 0;
    virtual Ref<IInterstitialViewController> CreateInterstitialViewController() = 0;
};

class EditorViewControllerFactory final : public IViewControllerFactory
{
public:
    EditorViewControllerFactory(Ref<ui::IViewPresentation> viewPresentation, Ref<IAssetModel> assetModel,
                                Ref<runtime::IVelmoraDateTime> velmoraDateTime);

    Ref<IRewardedVideoViewController> CreateRewardedVideoViewController() override;
    Ref<IInterstitialViewController> CreateInterstitialViewController() override;

private:
    Ref<ui::IViewPresentation> viewPresentation;
    Ref<IAssetModel> assetModel;
    Ref<runtime::IVelmoraDateTime> velmoraDateTime;
};

} // namespace fizzmere::ads::mediation
