/*
 * Leads the player from the offer of a pending backup to a restored game or a failure notice.
 * ShowView opens the dialogue and listens to its two events; Dismiss ends in Close, while Apply
 * opens a second notice whose confirmation starts the restore or, after a failure, ends the flow.
 * The pending message is fetched anew at each step and not kept, so every step has to cope with
 * its absence. ViewClosed marks the end of each path except the restore, which quits the
 * application.
 */
#include "user_support/ui/BackupDialogueViewController.h"

#include "analytics/client/IAnalytics.h"
#include "content/localization/L.h"
#include "engine/Engine.h"
#include "foundation/fibers/FiberCtrl.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/game/BackupRestore.h"
#include "user_support/game/BackupStatus.h"
#include "user_support/ui/BackupDialogueView.h"
#include "user_support/ui/BackupRestoreResultView.h"
#include "user_support/ui/ConversationsViewMediator.h"

namespace fizzmere::user_support {

BackupDialogueViewController::BackupDialogueViewController(Ref<IConversations> conversations,
                                                           Ref<IConversationsViewMediator> viewMediator,
                                                           Ref<IConversationRequests> conversationRequests,
                                                           Ref<IUserSupportBackupRestorer> backupRestorer,
                                                           Ref<IUserSupportBackupDetailsProvider> backupDetailsProvider,
                                                           Ref<IBackupStatusLogger> backupStatusLogger,
                                                           Ref<analytics::IAnalytics> analytics)
    : conversationRequests(std::move(conversationRequests)),
      conversations(std::move(conversations)),
      viewMediator(std::move(viewMediator)),
      backupRestorer(std::move(backupRestorer)),
      backupDetailsProvider(std::move(backupDetailsProvider)),
      analytics(std::move(analytics)),
      backupStatusLogger(std::move(backupStatusLogger))
{}

void BackupDialogueViewController::ShowView()
{
    // A backup that was applied or dismissed meanwhile leaves nothing to offer.
    const Ref<Message> pending = conversations->GetPendingBackup();
    if (!pending || !pending->Backup)
    {
        // Raised although nothing was opened, so that whoever waits for this controller can carry
        // on.
        ViewClosed.Raise();
        return;
    }
    backupView = viewMediator->ShowBackupDialogueView();
    isShowing = true;
    // Relies on the check in ShowView: the message's backup is dereferenced there without another
    // test.
    ShowDetails(*pending);
    backupView->Apply.Subscribe(this, &BackupDialogueViewController::Applied);
    backupView->Dismiss.Subscribe(this, &BackupDialogueViewController::Dismissed);
}

void BackupDialogueViewController::ShowDetails(const Message& message)
{
    // Either summary may be missing; its column then keeps the labels it has.
    const std::optional<BackupSummary> backedUp = backupDetailsProvider->GetNewBackupSummary(message.Backup->Data);
    const std::optional<BackupSummary> current = backupDetailsProvider->GetCurrentUserSettingsDetails();
    // The date as the backup's own text reads it, in the player's language; none when it cannot be read.
    const std::string date = message.Backup->GetPrettyFormattedDate().empty()
                                 ? std::string()
                                 : L::FormatDateTimeAsLongDate(message.Backup->LastModified());
    backupView->ShowBackupDetails(current, backedUp, date);
}

void BackupDialogueViewController::Dismissed()
{
    Close();
}

void BackupDialogueViewController::Close()
{
    // Close can be called with no dialogue open, and still reports ViewClosed. The handlers go
    // first, so that closing the view can't call back into this controller.
    if (backupView)
    {
        backupView->Apply.UnsubscribeAll(this);
        backupView->Dismiss.UnsubscribeAll(this);
        backupView->Close();
    }
    isShowing = false;
    ViewClosed.Raise();
}

void BackupDialogueViewController::Applied()
{
    const Ref<Message> message = conversations->GetPendingBackup();
    // The backup may have gone since the dialogue opened, and one with empty data can't be
    // restored. The message is passed on even if null, as ShowFailed checks it.
    if (!message || !message->Backup || message->Backup->Data.empty())
        return ShowFailed(message);

    analytics->LogEvent(BackupAppliedEvent(*message));
    const Weak<IBackupRestoreResultView> notice = viewMediator->ShowShutDownView();
    notice->Show(L::Get("Restoring!"), L::Get("The application will now close. Please relaunch the application"));
    // Nothing is restored until the player confirms the notice. The dialogue closes itself after
    // Apply, but isShowing stays true, because the flow is still running.
    notice->Confirmed.Subscribe(this, &BackupDialogueViewController::Restore);
}

void BackupDialogueViewController::ShowFailed(Ref<Message> message)
{
    const Weak<IBackupRestoreResultView> notice = viewMediator->ShowBackupFailed();
    // The notice needs no second text, so the message label is emptied.
    notice->Show(L::Get("Restoring backup failed!"), "");
    // Its button closes it; the dialogue ends with it.
    notice->Confirmed.Subscribe(this, [this, notice] {
        // The handler holds the notice weakly, so it may be gone by the time this runs; the flow
        // must still end then.
        if (notice)
        {
            notice->Confirmed.UnsubscribeAll(this);
            notice->Close();
        }
        isShowing = false;
        ViewClosed.Raise();
    });
    // Starts at once, without waiting for the player to confirm the notice. Without a message
    // there is nothing to dismiss.
    if (message)
        FiberCtrl::Pool().Run(DismissBackup(conversationRequests, message));
}

// Static, with its arguments held by value: the running routine keeps the requests and the message
// alive itself and doesn't depend on this controller.
Routine BackupDialogueViewController::DismissBackup(Ref<IConversationRequests> requests, Ref<Message> message)
{
    co_yield requests->BackupDismissed(message);
}

void BackupDialogueViewController::Restore()
{
    const Ref<Message> message = conversations->GetPendingBackup();
    // The checks run from left to right, so the restorer is called only if there is a backup; a
    // missing one counts as not restored.
    const bool restored = message && message->Backup && backupRestorer->TryRestore(message->Backup->Data);
    // Must come before the quit, since the outcome is kept for the next start. The message can be
    // null here.
    backupStatusLogger->StoreStatus(restored, message);
    Engine::Quit();
}

} // namespace fizzmere::user_support
