/*
 * Splits a showing into two calls, ShowView and then WaitForClose, so that the caller can report
 * the start between them.
 */
#pragma once

#include "core/routine/Routine.h"

// Shows the development interstitial's view until its exit button closes it.

namespace fizzmere::ui {
class IViewPresentation;
}

namespace fizzmere::ads::mediation {

class IAssetModel;
class IInterstitialView;

class IInterstitialViewController : public virtual Object
{
public:
    virtual void ShowView() = 0;
    virtual Routine WaitForClose() = 0;
};

class EditorInterstitialViewController final : public IInterstitialViewController
{
public:
    EditorInterstitialViewController(Ref<ui::IViewPresentation> viewPresentation, Ref<IAssetModel> assetModel);

    void ShowView() override;
    Routine WaitForClose() override;

private:
    void CloseView();

    Ref<ui::IViewPresentation> viewPresentation;
    Ref<IAssetModel> assetModel;
    Weak<IInterstitialView> interstitialView;
    // True from the end of a successful ShowView until the exit button is clicked. While it is
    // false, WaitForClose finishes without yielding.
    bool isShowing = false;
};

} // namespace fizzmere::ads::mediation
