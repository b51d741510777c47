/*
 * Builds a new controller on each call and passes it the factory's own references, so its
 * controllers share one view presentation and one asset model. Only the rewarded video controller
 * also gets the date-time object.
 */
#include "ads/mediation/EditorViewControllerFactory.h"

#include "ads/mediation/AssetModel.h"
#include "ads/mediation/EditorInterstitialViewController.h"
#include "ads/mediation/EditorRewardedVideoViewController.h"

namespace fizzmere::ads::mediation {

// Inside the initialisers' parentheses the names mean the parameters, which hide the members, so
// each move empties the parameter and fills the member.
EditorViewControllerFactory::EditorViewControllerFactory(Ref<ui::IViewPresentation> viewPresentation,
                                                         Ref<IAssetModel> assetModel,
                                                         Ref<runtime::IVelmoraDateTime> velmoraDateTime)
    : viewPresentation(std::move(viewPresentation)),
      assetModel(std::move(assetModel)),
      velmoraDateTime(std::move(velmoraDateTime))
{}

Ref<IRewardedVideoViewController> EditorViewControllerFactory::CreateRewardedVideoViewController()
{
    return New<EditorRewardedVideoViewController>(viewPresentation, assetModel, velmoraDateTime);
}

Ref<IInterstitialViewController> EditorViewControllerFactory::CreateInterstitialViewController()
{
    return New<EditorInterstitialViewController>(viewPresentation, assetModel);
}

} // namespace fizzmere::ads::mediation
