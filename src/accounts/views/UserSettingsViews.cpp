/*
 * Fills the labels and handles the buttons of the views around the player's settings. Two of the
 * views take their format text from the label itself and write the finished text back to it, while
 * the comparison view shows its two summaries as they come. Buttons act through an event, the
 * store launcher or the closing of the view.
 */
#include "accounts/views/UserSettingsViews.h"

#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "runtime/store_launcher/StoreLauncher.h"
#include "ui/text/UILabel.h"

namespace fizzmere::accounts {

void UserSettingsProviderApplicationQuitView::Describe(TypeBuilder<UserSettingsProviderApplicationQuitView>& type)
{
    type.Name("UserSettingsProviderApplicationQuitView")
        .Base<UIView>()
        .Method("OnAccept", &UserSettingsProviderApplicationQuitView::OnAccept);
}

void UserSettingsProviderIncompatibilityView::Initialize(const std::string& currentVersion,
                                                         const std::string& minVersion,
                                                         Ref<runtime::IStoreLauncher> launcher)
{
    // Kept for the update button, which uses it without a check, so Initialize must run before the
    // player can press it.
    storeLauncher = std::move(launcher);
    // The minimum version fills {0} and the current one {1}, the reverse of the parameter order. A
    // label "Needs {0}, not {1}" with current 1.2 and minimum 1.5 becomes "Needs 1.5, not 1.2".
    descriptionLabel->SetText(Format(descriptionLabel->Text(), minVersion, currentVersion));
}

void UserSettingsProviderIncompatibilityView::OnUpdateGame()
{
    // Leaves the view open, so it is still there when the player comes back from the store.
    storeLauncher->OpenCurrentStore();
}

void UserSettingsProviderIncompatibilityView::Describe(TypeBuilder<UserSettingsProviderIncompatibilityView>& type)
{
    using View = UserSettingsProviderIncompatibilityView;
    type.Name("UserSettingsProviderIncompatibilityView")
        .Base<UIView>()
        .Field("descriptionLabel", &View::descriptionLabel)
        .Method("OnUpdateGame", &View::OnUpdateGame)
        .Method("OnDismiss", &View::OnDismiss);
}

void UserSettingsProviderSecondaryLoginView::Initialize(const std::string& accountName)
{
    // Overwrites its own template: once the placeholder is filled, a second call finds nothing to
    // replace and the first name stays.
    description->SetText(Format(description->Text(), accountName));
}

void UserSettingsProviderSecondaryLoginView::Describe(TypeBuilder<UserSettingsProviderSecondaryLoginView>& type)
{
    type.Name("UserSettingsProviderSecondaryLoginView")
        .Base<UIView>()
        .Field("description", &UserSettingsProviderSecondaryLoginView::description)
        .Method("OnShowDiff", &UserSettingsProviderSecondaryLoginView::OnShowDiff);
}

void UserSettingsProviderSettingsSettingsDiffView::Initialize(const std::string& localSummary,
                                                              const std::string& remoteSummary)
{
    // Set without formatting, so braces in a summary would appear as they are.
    localLabel->SetText(localSummary);
    remoteLabel->SetText(remoteSummary);
}

void UserSettingsProviderSettingsSettingsDiffView::OnConfirm()
{
    // Subscribers hear of the confirmation before the view starts to close.
    OnConfirmClicked.Raise();
    Close(0);
}

void UserSettingsProviderSettingsSettingsDiffView::Describe(
    TypeBuilder<UserSettingsProviderSettingsSettingsDiffView>& type)
{
    using View = UserSettingsProviderSettingsSettingsDiffView;
    // The strings are separate from the C++ names: renaming a member does not change the name it
    // is registered under.
    type.Name("UserSettingsProviderSettingsSettingsDiffView")
        .Base<UIView>()
        .Field("localLabel", &View::localLabel)
        .Field("remoteLabel", &View::remoteLabel)
        .Method("OnConfirm", &View::OnConfirm)
        .Method("OnDismiss", &View::OnDismiss);
}

} // namespace fizzmere::accounts
