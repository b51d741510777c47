#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// Interrupts a level, and is shown with its session. It closes with a Result.
class PauseMenuView : public ui::UIView
{
public:
    enum class Result
    {
        Dismiss,
        GoToMap,
    };

    static void Describe(TypeBuilder<PauseMenuView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ShowSwitches() const;

    void DismissClicked() { Close(Result::Dismiss); }
    void GoToMapClicked() { Close(Result::GoToMap); }
    void ToggleMusic();
    void ToggleSound();

    Weak<ui::UILabel> title;
    // Each is shown while its switch is off.
    Weak<SceneObject> musicOff;
    Weak<SceneObject> soundOff;
};

} // namespace fizzmere::popups
