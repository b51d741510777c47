#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::runtime {
class IStoreLauncher;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::accounts {

// What the player sees of the settings' synchronization. Each is made from its template for one showing.

/// Tells that the game must restart with the progress that it has just loaded.
class UserSettingsProviderApplicationQuitView : public ui::UIView
{
public:
    static constexpr std::string_view templatePath = "UserSettings/UserSettingsProviderApplicationQuitView";

    static void Describe(TypeBuilder<UserSettingsProviderApplicationQuitView>& type);

private:
    void OnAccept() { Close(0); }
};

/// Asks for an update of the game. It stays open while the store is.
class UserSettingsProviderIncompatibilityView : public ui::UIView
{
public:
    static constexpr std::string_view templatePath = "UserSettings/UserSettingsProviderIncompatibilityView";

    void Initialize(const std::string& currentVersion, const std::string& minVersion,
                    Ref<runtime::IStoreLauncher> launcher);

    static void Describe(TypeBuilder<UserSettingsProviderIncompatibilityView>& type);

private:
    void OnUpdateGame();
    void OnDismiss() { Close(0); }

    Weak<ui::UILabel> descriptionLabel;
    Ref<runtime::IStoreLauncher> storeLauncher;
};

/// Tells that the account has other progress than this device. Its one button leads on to the comparison.
class UserSettingsProviderSecondaryLoginView : public ui::UIView
{
public:
    static constexpr std::string_view templatePath = "UserSettings/UserSettingsProviderSecondaryLoginView";

    void Initialize(const std::string& accountName);

    static void Describe(TypeBuilder<UserSettingsProviderSecondaryLoginView>& type);

private:
    void OnShowDiff() { Close(0); }

    Weak<ui::UILabel> description;
};

class UserSettingsProviderSettingsSettingsDiffView : public ui::UIView
{
public:
    static constexpr std::string_view templatePath = "UserSettings/UserSettingsProviderSettingsDiffView";

    /// The player has chosen the account's progress.
    Event<> OnConfirmClicked;

    void Initialize(const std::string& localSummary, const std::string& remoteSummary);

    static void Describe(TypeBuilder<UserSettingsProviderSettingsSettingsDiffView>& type);

private:
    void OnConfirm();
    void OnDismiss() { Close(0); }

    Weak<ui::UILabel> localLabel;
    Weak<ui::UILabel> remoteLabel;
};

} // namespace fizzmere::accounts
