#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

class ButtonToggle;

/// The sound switches, the switch of the game's reminders, the personalised-ads form, and what a support request needs
/// to know of this installation. Closes with 0.
class SettingsView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<SettingsView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override { UpdateUI(); }
    void ViewGotFocus() override { UpdateUI(); }
    void ViewUnload() override { consentFormFiber->Terminate(); }
    void UpdateUI();

    // A toggle has flipped by the time its handler runs.
    void MusicClicked();
    void SoundClicked();
    void CancelNotificationsClicked();
    void ToStartScreen();
    /// Shows the form again; a second press starts it afresh.
    void PersonalizedAdsClicked();
    void ButtonCloseClicked() { Close(0); }

    /// The account button for a player who is signed in, the sign-in button otherwise.
    void SetLoggingButtonTitle();
    void MyAccountClicked() { OpenAccountView(); }
    void OpenAccountView();
    void ButtonSocialLoginClicked();

    /// On the pool: it outlives the popup.
    static Routine DoSocialLogin(Weak<SettingsView> view);

    /// Opens the conversation with support; a second press while it is open does nothing.
    void HelpClicked();

    Weak<ButtonToggle> musicToggleButton;
    Weak<ButtonToggle> soundToggleButton;
    /// On while the reminders are not blocked.
    Weak<ButtonToggle> notificationToggleButton;
    Weak<ui::UILabel> notificationTitle;
    Weak<ui::UILabel> versionLabel;
    Weak<ui::UILabel> levelDatabaseLabel;
    Weak<ui::UILabel> configVersionLabel;
    Weak<SceneObject> signInButton;
    Weak<SceneObject> myAccountButton;
    Ref<Fiber> consentFormFiber = New<Fiber>();
};

} // namespace fizzmere::popups
