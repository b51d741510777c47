#pragma once

#include "ui/views/UIView.h"

#include <optional>
#include <string>

// The dialogue in which the player takes or declines the backup that support offers.

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

struct BackupSummary;

/// The player's progress beside that of the backup that support offers, to apply or to decline.
class IBackupDialogueView : public virtual Object
{
public:
    Event<> Dismiss;
    Event<> Apply;

    virtual void ShowBackupDetails(const std::optional<BackupSummary>& current,
                                   const std::optional<BackupSummary>& backedUp, const std::string& date) = 0;
    virtual void Close() = 0;
};

class BackupDialogueView : public ui::UIView, public IBackupDialogueView
{
public:
    void ShowBackupDetails(const std::optional<BackupSummary>& current, const std::optional<BackupSummary>& backedUp,
                           const std::string& date) override;
    void Close() override { UIView::Close(1); }

    static void Describe(TypeBuilder<BackupDialogueView>& type);

private:
    void Applied();
    void Dismissed() { Dismiss.Raise(); }

    Weak<ui::UIInstantiator> currentUserSettingsInstanciator;
    Weak<ui::UIInstantiator> backedUpUserSettingsInstantiator;
    Weak<ui::UILabel> backupDateLabel;
};

} // namespace fizzmere::user_support
