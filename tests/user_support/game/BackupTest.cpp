/*
 * Follows a settings backup sent by support through restoring, reporting and summarizing. The
 * outcome of a restore is first written to local storage; the report goes to the backend only when
 * the next boot completes, and the record is cleared once that report succeeds. The tests imitate
 * several runs of the game by making a new logger over the same storage. The summaries let the
 * current progress be compared with that of a backup before it is applied.
 */
#include "cloud/api/RequestFactory.h"
#include "core/json/JsonText.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "level/data/MainProgressionManager.h"
#include "platform/device/Device.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/prefs/LocalStorage.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/game/BackupRestore.h"
#include "user_support/game/BackupStatus.h"

namespace fizzmere::user_support {
namespace {

const std::string root = "/game/v1/user-support-conversations/";

/// Only the boot's completion matters to the status logger.
struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

class SupportBackups : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        OnlineGameTest::SetUp();
        BootOnline();
        settings = Built<player_state::IUserSettings>();
        restorer = New<UserSettingsBackupRestorer>(settings);
        summaries = New<UserSupportBackupSummaryProvider>(settings, Built<player_state::IInventoryManager>());
        requests =
            New<BackupRequests>(New<CloudRequestFactory>(New<NullConversations>(), Built<cloud::IRequestFactory>()));

        // The backend's conversation and the local message describe the same backup. The ids have
        // to match, because the report names the message by id and the tests then read the state
        // of the backend's copy.
        backend.UserSupport().Add(platform::Device::Id(), {.id = "backup-message",
                                                           .body = "Your progress from last week",
                                                           .backup = StandInUserSupport::Backup{
                                                               .data = "{}", .lastModified = "2026-01-10T09:30:00Z"}});
        message->Id = "backup-message";
        message->Backup = Backup{.State = "pending", .Data = "{}", .LastModifiedAsString = "2026-01-10T09:30:00Z"};
    }

    /// A logger as one run of the game has it, with a record read anew. The run keeps it.
    Ref<BackupStatusLogger> Start()
    {
        // Each logger gets its own life cycle, so completing the boot reaches only the logger of
        // the latest run and not those of earlier ones.
        lifeCycle = New<LifeCycle>();
        logger = New<BackupStatusLogger>(BackupStatusLogger::CreateStorage(), requests, analytics, lifeCycle);
        return logger;
    }

    /// The next run's boot completes, and its report has time to reach the backend.
    void CompleteBoot()
    {
        lifeCycle->BootWasCompleted();
        StepSeconds(2);
    }

    // The full settings in the text form that the restorer and the summaries accept, which makes
    // it usable as a valid backup of the current state.
    std::string Document() const { return WriteJson(Any(settings->UserSettingsToHashTable().ToJson())); }
    std::vector<std::string> StatusEvents() const
    {
        std::vector<std::string> statuses;
        for (const analytics::LoggedEvent& event : analytics->events)
            if (event.name == "userSupportBackupStatusRequestSent")
                statuses.push_back(event.Get("Status").Get<std::string>());
        return statuses;
    }

    Ref<player_state::IUserSettings> settings;
    Ref<UserSettingsBackupRestorer> restorer;
    Ref<UserSupportBackupSummaryProvider> summaries;
    Ref<BackupRequests> requests;
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<LifeCycle> lifeCycle;
    Ref<BackupStatusLogger> logger;
    Ref<Message> message = New<Message>();
};

TEST_F(SupportBackups, ARestoredBackupIsReportedAsAppliedAtTheNextStartAndTheRecordGoes)
{
    const std::string backup = Document();
    const auto inventory = Built<player_state::IInventoryManager>();
    // The backup was taken before the 700 coins were added, so a restore that works brings the
    // amount back to this one.
    const int coins = inventory->Coins();
    inventory->AddCoins(700, "Test");

    ASSERT_TRUE(restorer->TryRestore(backup));
    EXPECT_EQ(inventory->Coins(), coins);
    Start()->StoreStatus(true, message);
    // Storing the status sends nothing yet; the record waits for the next run.
    EXPECT_TRUE(backend.Calls(root + "apply-backup").empty());

    // This logger was never told of the restore, so the status and message it returns can only
    // come from storage.
    Start();
    EXPECT_EQ(logger->GetStoredStatus().Status, BackupRestoreStatus::StatusFlag::Success);
    ASSERT_TRUE(logger->GetStoredStatus().Message);
    EXPECT_EQ(logger->GetStoredStatus().Message->Id, "backup-message");
    CompleteBoot();

    const auto calls = backend.Calls(root + "apply-backup");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body->GetString("messageId"), "backup-message");
    EXPECT_EQ(backend.UserSupport().Conversation(platform::Device::Id()).back().backup->state, "applied");
    const auto& sent = analytics->Last("userSupportBackupStatusRequestSent");
    EXPECT_EQ(sent.Get("Status"), Any(std::string("Success")));
    EXPECT_EQ(sent.Get("MessageId"), Any(std::string("backup-message")));
    EXPECT_EQ(sent.Get("LastModified"), Any(std::string("2026-01-10T09:30:00Z")));
    EXPECT_EQ(logger->GetStoredStatus().Status, BackupRestoreStatus::StatusFlag::Default);

    // A third run finds no record and makes no report, so the number of calls stays at 1.
    Start();
    CompleteBoot();
    EXPECT_EQ(backend.Calls(root + "apply-backup").size(), 1u);
}

TEST_F(SupportBackups, AnUnusableBackupIsDismissedAndAFailedReportIsMadeAgainAtEveryStart)
{
    // Data may fail by lacking the settings, by not being JSON, or by having a number where a
    // table belongs. Each time the restorer returns false instead of throwing.
    for (const std::string data : {"{}", "not a document", R"({"privateSettings": {}, "publicSettings": 3})"})
        EXPECT_FALSE(restorer->TryRestore(data)) << data;

    Start()->StoreStatus(false, message);
    EXPECT_EQ(analytics->Last("clientError").Get("errorName"), Any(std::string("UserSupport.ApplyBackupFailed")));

    // The report of the next boot is lost, and the record must survive that so the run after it
    // can try again.
    backend.FailNext(root + "dismiss-backup", StandInBackend::Fault::ConnectionError);
    Start();
    CompleteBoot();
    // Start does more than read here: it also makes the logger and life cycle that the
    // CompleteBoot below uses, so this line cannot be dropped as a mere check.
    EXPECT_EQ(Start()->GetStoredStatus().Status, BackupRestoreStatus::StatusFlag::Failed);

    CompleteBoot();
    // The lost report counts too, so there are two calls, both to dismiss. A restore that failed
    // must not be reported as applied.
    EXPECT_EQ(backend.Calls(root + "dismiss-backup").size(), 2u);
    EXPECT_TRUE(backend.Calls(root + "apply-backup").empty());
    EXPECT_EQ(backend.UserSupport().Conversation(platform::Device::Id()).back().backup->state, "dismissed");
    // The analytics event is logged for each attempt, whether or not the backend could be reached.
    EXPECT_EQ(StatusEvents(), (std::vector<std::string>{"Failed", "Failed"}));
    EXPECT_EQ(Start()->GetStoredStatus().Status, BackupRestoreStatus::StatusFlag::Default);
}

TEST_F(SupportBackups, SummariesCompareLevelIndicesAndCoinsAndTellNothingOfDataThatIsNoDocument)
{
    // Completes levels up to index 6, and the summaries give that index as it is, without adding
    // one for display.
    Built<level::IMainProgression>()->Developer_CompleteLevels(6, 3, false);
    const auto inventory = Built<player_state::IInventoryManager>();
    const BackupSummary current = summaries->GetCurrentUserSettingsDetails();
    EXPECT_EQ(current.MaxReachedLevel, 6);
    EXPECT_EQ(current.Coins, inventory->Coins());

    const auto backup = summaries->GetNewBackupSummary(Document());
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->MaxReachedLevel, 6);
    EXPECT_EQ(backup->Coins, inventory->Coins());

    const auto tables = settings->UserSettingsToHashTable();
    // Takes the coin entry out of an otherwise valid document. A missing item is read as an amount
    // of 0 and does not make the summary fail.
    tables.privateSettings->GetMap("in")->GetMap("it")->Remove("Coin");
    const auto withoutCoins = summaries->GetNewBackupSummary(WriteJson(Any(tables.ToJson())));
    ASSERT_TRUE(withoutCoins);
    EXPECT_EQ(withoutCoins->Coins, 0);

    // The last case has both settings tables, but text where the item table should be; it yields
    // no summary either, the same as data that cannot be parsed.
    for (const std::string data :
         {"{}", "[1, 2]", "", R"({"privateSettings": {"in": {"it": "many"}}, "publicSettings": {}})"})
        EXPECT_FALSE(summaries->GetNewBackupSummary(data)) << data;
}

} // namespace
} // namespace fizzmere::user_support
