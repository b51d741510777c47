#pragma once

#include "ads/mediation/AssetModel.h"
#include "ui/views/UIView.h"

// The plain views that the development providers show in place of ads.

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::ads {

class EditorInterstitialView final : public ui::UIView, public mediation::IInterstitialView
{
public:
    static void Describe(TypeBuilder<EditorInterstitialView>& type);

    Weak<ui::UIView> View() override { return Weak<ui::UIView>(this); }

private:
    void ExitButtonPressed() { ExitButtonClicked.Raise(); }
};

class EditorRewardedVideoView final : public ui::UIView, public mediation::IRewardedVideoView
{
public:
    static void Describe(TypeBuilder<EditorRewardedVideoView>& type);

    /// Whole seconds, halves to even; 0 or less hides the timer.
    void SetTimerInSeconds(float seconds) override;
    Weak<ui::UIView> View() override { return Weak<ui::UIView>(this); }

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ExitButtonPressed() { ExitButtonClicked.Raise(); }

    Weak<SceneObject> timerPivot;
    Weak<ui::UILabel> timeLabel;
};

void RegisterEditorAdViewTypes(TypeModule& module);

} // namespace fizzmere::ads
