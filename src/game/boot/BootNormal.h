#pragma once

#include "game/boot/Boot.h"
#include "ui/views/UIView.h"

// The boot that the player sees, with its loading view.

namespace fizzmere::ui {
class UIFillModifier;
}

namespace fizzmere::game {

class LoadingView : public ui::UIView
{
public:
    /// From 0 to 1.
    void SetProgress(float progress);

    Weak<ui::UIFillModifier> progressBar;
};

/// The boot that a player sees: a loading bar, then the consents and the map.
class BootNormal : public Boot
{
public:
    static void RegisterTypes(TypeModule& module);

private:
    Routine LoadingStarted() override;
    void LoadingProgress() override;
    void LoadingCompleted() override;

    Weak<LoadingView> loadingView;
    int loadingStepCounter = 0;
};

} // namespace fizzmere::game
