#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::popups {

/// Buttons that change the player's state while testing. Every change of the inventory is tagged "cheat". No control
/// of the game opens it: the driver's `show DeveloperView` does.
class DeveloperView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<DeveloperView>& type);

    void ButtonCloseClicked() { Close(0); }
    /// Without a life, refills twice the regeneration's maximum; else spends one. Then saves to the backend.
    void UseOneLifeClicked();
    void AddCoinsClicked();
    void AddFortuneWaferClicked();
    void AddBoostersClicked();
    void ResetGateTimer();
    void HideButtonLayer();
    void ShowAllLevels() {}
};

} // namespace fizzmere::popups
