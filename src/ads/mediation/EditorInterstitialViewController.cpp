/*
 * Shows the interstitial's view and turns its exit button into the end of a wait: the click clears
 * isShowing, which WaitForClose checks once a frame.
 */
#include "ads/mediation/EditorInterstitialViewController.h"

#include "ads/mediation/AssetModel.h"
#include "ui/views/UIView.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::ads::mediation {

EditorInterstitialViewController::EditorInterstitialViewController(Ref<ui::IViewPresentation> viewPresentation,
                                                                   Ref<IAssetModel> assetModel)
    : viewPresentation(std::move(viewPresentation)), assetModel(std::move(assetModel))
{}

void EditorInterstitialViewController::ShowView()
{
    interstitialView = assetModel->CreateEditorInterstitialView();
    // On a fresh controller isShowing is still false here, so a WaitForClose that follows ends at
    // once instead of waiting for a button that does not exist.
    if (!interstitialView)
        return;
    viewPresentation->ShowView(interstitialView->View());
    interstitialView->ExitButtonClicked.Subscribe(this, &EditorInterstitialViewController::CloseView);
    isShowing = true;
}

Routine EditorInterstitialViewController::WaitForClose()
{
    while (isShowing)
        co_yield NextFrame;
}

void EditorInterstitialViewController::CloseView()
{
    isShowing = false;
    // The handle is weak, so the view may already be gone.
    if (interstitialView)
        viewPresentation->CloseAndDestroyView(interstitialView->View());
}

} // namespace fizzmere::ads::mediation
