#pragma once

#include "core/routine/Routine.h"
#include "user_support/ui/UIViewController.h"

// What drives the backup dialogue: it offers the conversation's pending backup, and restores or declines it.

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::user_support {

class IBackupDialogueView;
class IBackupStatusLogger;
class IConversationRequests;
class IConversations;
class IConversationsViewMediator;
class IUserSupportBackupDetailsProvider;
class IUserSupportBackupRestorer;
class Message;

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
