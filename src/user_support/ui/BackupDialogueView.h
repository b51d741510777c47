#pragma once

#include "ui/views/UIView.h"
#include "user_support/ui/UIViewController.h"

#include <optional>

// The dialogue in which the player takes or declines the backup that support offers.

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

class IBackupStatusLogger;
class IConversationRequests;
class IConversations;
class IConversationsViewMediator;
class IUserSupportBackupDetailsProvider;
class IUserSupportBackupRestorer;
class Message;
struct BackupSummary;

/// One column of the backup dialogue: the progress and the coins of one settings document.
class BackupDetailsRenderer : public Component
{
public:
    /// Without a summary the labels stay as they are.
    void Render(const std::string& titleText, const std::optional<BackupSummary>& summary);

    static void Describe(TypeBuilder<BackupDetailsRenderer>& type);

private:
    Weak<ui::UILabel> title;
    Weak<ui::UILabel> levelsTitle;
    Weak<ui::UILabel> levelsValue;
    Weak<ui::UILabel> coinsTitle;
    Weak<ui::UILabel> coinsValue;
};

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

/// The notice after a restore is chosen, or after it failed.
class IBackupRestoreResultView : public virtual Object
{
public:
    Event<> Confirmed;

    virtual void Show(const std::string& title, const std::string& message) = 0;
    virtual void Close() = 0;
};

class BackupRestoreResultView : public ui::UIView, public IBackupRestoreResultView
{
public:
    void Show(const std::string& titleText, const std::string& messageText) override;
    void Close() override { UIView::Close(0); }

    static void Describe(TypeBuilder<BackupRestoreResultView>& type);

private:
    /// Only reports: whoever showed the notice decides what follows.
    void Confirm() { Confirmed.Raise(); }

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> message;
};

/// Asks whether a backup is really to be declined.
class IBackupDismissConfirmationView : public virtual Object
{
public:
    Event<> Confirmed;
    Event<> Dismissed;

    virtual void Close() = 0;
};

class BackupDismissConfirmationView : public ui::UIView, public IBackupDismissConfirmationView
{
public:
    void Close() override { UIView::Close(0); }

    static void Describe(TypeBuilder<BackupDismissConfirmationView>& type);

private:
    void DismissBackup() { Confirmed.Raise(); }
    void AbortDismissal() { Dismissed.Raise(); }
};

/// Offers the conversation's pending backup. Applying it restores the settings, keeps the outcome for the next start
/// and quits; a backup without data is reported as failed and dismissed.
class BackupDialogueViewController : public IUIViewController
{
public:
    BackupDialogueViewController(Ref<IConversations> conversations, Ref<IConversationsViewMediator> viewMediator,
                                 Ref<IConversationRequests> conversationRequests,
                                 Ref<IUserSupportBackupRestorer> backupRestorer,
                                 Ref<IUserSupportBackupDetailsProvider> backupDetailsProvider,
                                 Ref<IBackupStatusLogger> backupStatusLogger, Ref<analytics::IAnalytics> analytics);

    /// With no pending backup nothing opens.
    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    void Close() override;

private:
    void ShowDetails(const Message& message);
    void Dismissed();
    void Applied();
    void ShowFailed(Ref<Message> message);
    void Restore();
    static Routine DismissBackup(Ref<IConversationRequests> requests, Ref<Message> message);

    Ref<IConversationRequests> conversationRequests;
    Ref<IConversations> conversations;
    Ref<IConversationsViewMediator> viewMediator;
    Ref<IUserSupportBackupRestorer> backupRestorer;
    Ref<IUserSupportBackupDetailsProvider> backupDetailsProvider;
    Ref<analytics::IAnalytics> analytics;
    Ref<IBackupStatusLogger> backupStatusLogger;
    Weak<IBackupDialogueView> backupView;
    bool isShowing = false;
};

} // namespace fizzmere::user_support
