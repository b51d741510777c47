#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

class ButtonToggle;
class DialogFrame;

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
    void ViewWillAppear() override;

    void DismissClicked() { Close(Result::Dismiss); }
    void GoToMapClicked() { Close(Result::GoToMap); }
    // A toggle has flipped by the time its handler runs.
    void MusicClicked();
    void SoundClicked();

    Weak<DialogFrame> dialog;
    /// For developers; players never see it.
    Weak<ui::UILabel> levelInternalName;
    Weak<ButtonToggle> musicToggleButton;
    Weak<ButtonToggle> soundToggleButton;
    Ref<board::LevelSession> session;
};

} // namespace fizzmere::popups
