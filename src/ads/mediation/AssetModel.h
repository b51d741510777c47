#pragma once

#include "core/object/Event.h"

// The plain views that the development ads show in place of the network's, made from the game's templates.

namespace fizzmere::ui {
class UIView;
}

namespace fizzmere::ads::mediation {

class IInterstitialView : public virtual Object
{
public:
    Event<> ExitButtonClicked;

    virtual Weak<ui::UIView> View() = 0;
};

class IRewardedVideoView : public virtual Object
{
public:
    Event<> ExitButtonClicked;

    /// 0 or less hides the timer.
    virtual void SetTimerInSeconds(float seconds) = 0;
    virtual Weak<ui::UIView> View() = 0;
};

/// Makes the fake ad views from the templates "Views/EditorInterstitialView" and "Views/EditorRewardedVideoView".
class IAssetModel : public virtual Object
{
public:
    /// None when the template is missing or its root is no such view.
    virtual Weak<IInterstitialView> CreateEditorInterstitialView() = 0;
    virtual Weak<IRewardedVideoView> CreateEditorRewardedVideoView() = 0;
};

class AssetModel final : public IAssetModel
{
public:
    Weak<IInterstitialView> CreateEditorInterstitialView() override;
    Weak<IRewardedVideoView> CreateEditorRewardedVideoView() override;
};

} // namespace fizzmere::ads::mediation
