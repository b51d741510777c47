/*
 * Runs one fake interstitial from start to finish: it makes a fresh controller, shows its view,
 * reports the start, waits for the close and reports the completion.
 */
#include "ads/mediation/EditorInterstitialProvider.h"

#include "ads/mediation/EditorInterstitialViewController.h"
#include "ads/mediation/EditorViewControllerFactory.h"

namespace fizzmere::ads::mediation {

EditorInterstitialProvider::EditorInterstitialProvider(Ref<IViewControllerFactory> viewControllerFactory)
    : viewControllerFactory(std::move(viewControllerFactory))
{}

Routine EditorInterstitialProvider::ShowInterstitial(Started interstitialStarted, Completed interstitialCompleted)
{
    // This local reference keeps the controller for as long as the routine is suspended; no member
    // holds it.
    const Ref<IInterstitialViewController> controller = viewControllerFactory->CreateInterstitialViewController();
    controller->ShowView();
    if (interstitialStarted)
        interstitialStarted({"EditorAd"});
    co_yield controller->WaitForClose();
    if (interstitialCompleted)
        interstitialCompleted({false, "EditorAd"});
}

} // namespace fizzmere::ads::mediation
