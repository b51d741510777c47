/*
 * Drives the backup dialogue from an offered backup to its end, using doubles that keep what they
 * are told in memory. Offer() has to come before Show(), because the controller decides while
 * opening whether there is a pending backup to present. Taps then move through the dialogue and
 * its result notice. The outcomes are told apart by which records fill up: dismissed messages,
 * restored data, stored statuses, analytics events and the request to quit.
 */
#include "engine/Engine.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/user_support/core/GrantingListener.h"
#include "tests/user_support/ui/SupportViewsFixture.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/game/BackupRestore.h"
#include "user_support/game/BackupStatus.h"
#include "user_support/ui/BackupDialogueView.h"
#include "user_support/ui/BackupDialogueViewController.h"
#include "user_support/ui/BackupRestoreResultView.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Only a dismissal leaves a trace here; the other requests finish without doing anything.
struct Requests : IConversationRequests
{
    Routine LoadMessages() override { co_return; }
    Routine SubmitMessage(std::string) override { co_return; }
    Routine SubmitMessage(SubmitMessageData) override { co_return; }
    Routine SetRead() override { co_return; }
    Routine Claim() override { co_return; }
    Routine BackupDismissed(Ref<Message> message) override
    {
        dismissed.push_back(message->Id);
        co_return;
    }

    std::vector<std::string> dismissed;
};

// The data is written down before the result is returned, so a restore that fails still counts as
// an attempt.
struct Restorer : IUserSupportBackupRestorer
{
    bool TryRestore(const std::string& data) override
    {
        restored.push_back(data);
        return works;
    }

    std::vector<std::string> restored;
    // Read at the time of the call, so a test can still change the outcome while the dialogue is
    // open.
    bool works = true;
};

// The text "settings" is the one backup that can be summarised; other data gives no summary. The
// two progresses differ in both numbers, so values shown in the wrong column would be noticed.
struct Summaries : IUserSupportBackupDetailsProvider
{
    BackupSummary GetCurrentUserSettingsDetails() override { return {.MaxReachedLevel = 12, .Coins = 12345}; }
    std::optional<BackupSummary> GetNewBackupSummary(const std::string& data) override
    {
        if (data != "settings")
            return std::nullopt;
        return BackupSummary{.MaxReachedLevel = 40, .Coins = 2500};
    }
};

// Keeps the outcome with the id of its message. Nothing stored is handed back through
// GetStoredStatus().
struct StatusLog : IBackupStatusLogger
{
    void StoreStatus(bool success, Ref<Message> message) override { stored.emplace_back(success, message->Id); }
    BackupRestoreStatus GetStoredStatus() override { return {}; }
    void SubmitStatus() override {}

    std::vector<std::pair<bool, std::string>> stored;
};

struct BackupDialogue : SupportViewsTest
{
    // The data picks the case: "settings" can be summarised, "{}" cannot, and an empty text is a
    // backup without data. A state other than "pending" gives a message that has a backup but none
    // to offer.
    void Offer(std::string data, std::string state = "pending")
    {
        auto message = New<Message>();
        message->Id = "backup-1";
        message->Sender = "support";
        message->Backup =
            Backup{.State = std::move(state), .Data = std::move(data), .LastModifiedAsString = "2021-03-05T10:00:00Z"};
        conversations->Set({New<Conversation>(std::vector<Ref<Message>>{message})});
    }

    /// The caller keeps it, as the conversation screen does.
    Ref<BackupDialogueViewController> Show()
    {
        const auto dialogue = New<BackupDialogueViewController>(conversations, mediator, requests, restorer, summaries,
                                                                statusLog, analytics);
        // Subscribed before ShowView(), because with nothing to offer the controller closes while
        // opening, and a later subscription would miss that event.
        dialogue->ViewClosed.Subscribe([this] { ++closes; });
        dialogue->ShowView();
        SettleViews();
        return dialogue;
    }

    Ref<Conversations> conversations = New<Conversations>(New<GrantingListener>(), New<DefaultSupportedAttachments>());
    Ref<Requests> requests = New<Requests>();
    Ref<Restorer> restorer = New<Restorer>();
    Ref<Summaries> summaries = New<Summaries>();
    Ref<StatusLog> statusLog = New<StatusLog>();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    int closes = 0;
};

// Declining only closes the dialogue. No dismissal is sent and no event is logged, so the same
// backup can be offered again.
TEST_F(BackupDialogue, ShowsBothProgressesAndDecliningKeepsTheBackupPending)
{
    Offer("settings");
    const auto dialogue = Show();
    SaveScreenshot("BackupDialogueView");
    EXPECT_TRUE(dialogue->IsShowing());
    EXPECT_EQ(TextOf("Current/Title"), "Current");
    EXPECT_EQ(TextOf("Current/LevelsValue"), "12");
    EXPECT_EQ(TextOf("Current/CoinsValue"), "12345");
    EXPECT_EQ(TextOf("BackedUp/Title"), "Cloud");
    EXPECT_EQ(TextOf("BackedUp/LevelsValue"), "40");
    EXPECT_EQ(TextOf("BackedUp/CoinsValue"), "2500");
    // The time of day in "2021-03-05T10:00:00Z" is dropped and the weekday is added.
    EXPECT_EQ(TextOf("BackupDialogueView/Date"), "Backed up: Friday, 05 March 2021");

    Tap("BackupDialogueView/Decline");
    SettleViews();
    EXPECT_FALSE(dialogue->IsShowing());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsOnScreen("BackupDialogueView"));
    EXPECT_THAT(requests->dismissed, IsEmpty());
    EXPECT_THAT(analytics->Names(), IsEmpty());
    EXPECT_TRUE(conversations->HasPendingBackup());
}

TEST_F(BackupDialogue, ABackupThatCannotBeSummarisedStillOpensWithTheCurrentProgress)
{
    Offer("{}");
    Show();
    EXPECT_EQ(TextOf("Current/CoinsValue"), "12345");
    // A dash marks the unknown value, so it can't be mistaken for a backup with 0 coins.
    EXPECT_EQ(TextOf("BackedUp/CoinsValue"), "-");
}

// Without data there is nothing to restore, so Apply leads straight to the failure notice. The
// restorer is not called and the game keeps running.
TEST_F(BackupDialogue, ABackupWithoutDataFailsIsDismissedAndItsNoticeCloses)
{
    Offer("");
    const auto dialogue = Show();
    Tap("BackupDialogueView/Apply");
    SettleViews();
    SaveScreenshot("BackupRestoreResultView");
    EXPECT_EQ(TextOf("BackupRestoreResultView/Title"), "Restoring backup failed!");
    EXPECT_EQ(TextOf("BackupRestoreResultView/Message"), "");
    // The dismissal is checked while the notice is still open, which shows that it does not wait
    // for Ok.
    Step(2);
    EXPECT_THAT(requests->dismissed, ElementsAre("backup-1"));

    Tap("BackupRestoreResultView/Ok");
    SettleViews();
    EXPECT_FALSE(IsOnScreen("BackupRestoreResultView"));
    // Two views were shown one after the other, but the controller reports its closing once, after
    // the second.
    EXPECT_EQ(closes, 1);
    EXPECT_THAT(restorer->restored, IsEmpty());
    EXPECT_FALSE(Engine::IsQuitRequested());
}

// An applied backup is not pending. The controller reports its closing without making a view, so a
// caller waiting for ViewClosed is not left hanging.
TEST_F(BackupDialogue, WithNoPendingBackupNothingOpens)
{
    Offer("settings", "applied");
    const auto dialogue = Show();
    EXPECT_FALSE(dialogue->IsShowing());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(templates->viewsMade, 0);
    EXPECT_THAT(requests->dismissed, IsEmpty());
}

TEST_F(BackupDialogue, ApplyingRestoresKeepsTheOutcomeAndQuits)
{
    Offer("settings");
    const auto dialogue = Show();
    Tap("BackupDialogueView/Apply");
    SettleViews();
    // The event belongs to the press on Apply, before it is known whether the restore works.
    EXPECT_THAT(analytics->Names(), ElementsAre("userSupportBackupApplied"));
    EXPECT_EQ(TextOf("BackupRestoreResultView/Title"), "Restoring!");
    EXPECT_EQ(TextOf("BackupRestoreResultView/Message"),
              "The application will now close. Please relaunch the application");
    // The quit waits for Ok, so the player can read the request to relaunch first.
    EXPECT_FALSE(Engine::IsQuitRequested());

    // Changed only after the notice is up: the stored false below proves that the restore runs on
    // Ok and not on Apply.
    restorer->works = false;
    Tap("BackupRestoreResultView/Ok");
    EXPECT_THAT(restorer->restored, ElementsAre("settings"));
    EXPECT_THAT(statusLog->stored, ElementsAre(std::pair(false, std::string("backup-1"))));
    // The game quits even though the restore failed; the failure is kept in the status log.
    EXPECT_TRUE(Engine::IsQuitRequested());
    // Unlike a backup without data, one whose restore was tried is not dismissed from here.
    EXPECT_THAT(requests->dismissed, IsEmpty());
}

} // namespace
} // namespace fizzmere::user_support
