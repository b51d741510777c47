#include "core/json/JsonText.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "player_state/backup/BackupService.h"
#include "player_state/backup/UserSettingsBackupManager.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/timers/Timer.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/OnlineGameTest.h"

namespace fizzmere::player_state {
namespace {

// Starts at 10, which is exactly the level that the fixture's configuration requires.
struct Level : IUserLevelProvider
{
    int GetFurthestUnlockedLevelHumanNumber() const override { return number; }
    int number = 10;
};

class BackupTest : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        // Must come before the boot. With this empty configuration the booted game uploads nothing
        // itself, so the counts in the tests come from the manager built below.
        OverrideConfiguration("BackupConfiguration", "{}");
        BootGame();
        manager = New<UserSettingsBackupManager>(
            UserSettingsBackupManager::Services{Built<IUserSettings>(), config, Built<ITimeTracker>(), level, service});
    }

    void Trigger()
    {
        // The upload runs over several frames, and ten of them let the request and its answer
        // finish.
        manager->CreateNewBackup();
        Step(10);
    }

    Ref<Level> level = New<Level>();
    Ref<FixedConfigGetter<BackupConfiguration>> config = New<FixedConfigGetter<BackupConfiguration>>(
        BackupConfiguration{.enabled = true, .backupInterval = 3, .retryInterval = 6, .levelRequired = 10});
    Ref<BackupService> service = New<BackupService>(
        BackupService::Setup{backend.Url(), "fizzmere", "device", Settings::Get("HMAC_SIGNATURE_SECRET")});
    Ref<UserSettingsBackupManager> manager;
};

TEST_F(BackupTest, UploadsTheDocumentFromTheRequiredLevelAndOnceAnInterval)
{
    level->number = 9;
    Trigger();
    EXPECT_EQ(backend.Backups().size(), 0);

    level->number = 10;
    Trigger();
    // The second trigger falls within the 3 second interval and uploads nothing. The attempt at
    // level 9 started no interval, or the trigger before this one would have been held back too.
    Trigger();
    ASSERT_EQ(backend.Backups().size(), 1);
    EXPECT_TRUE(JsonEquals(backend.Backups()[0], Built<IUserSettings>()->UserSettingsToHashTable().ToJson()));
}

using BootedBackupTest = OnlineGameTest;

TEST_F(BootedBackupTest, TheBootAndEachReturnToTheForegroundUpload)
{
    OverrideConfiguration("BackupConfiguration", R"({"Enabled": true, "LevelRequired": 1})");
    BootOnline();
    EXPECT_EQ(backend.Backups().size(), 1);
    Built<foundation::IApplicationLifeCycleEvents>()->ApplicationWillEnterForeground.Raise();
    Step(10);
    EXPECT_EQ(backend.Backups().size(), 2);
}

TEST_F(BackupTest, ARetryWaitsForBothIntervals)
{
    // Running both orders shows that the longer interval decides, whichever of the two it is: 6
    // seconds each time.
    for (const auto& [backupInterval, retryInterval] : {std::pair(3, 6), std::pair(6, 3)})
    {
        config->section = {true, backupInterval, retryInterval, 0};
        // Lets the intervals of the previous round run out, so that the trigger below really
        // sends.
        StepSeconds(6);
        const std::size_t before = backend.Backups().size();
        backend.FailNext("/save", 10);
        Trigger();
        EXPECT_TRUE(Built<ITimeTracker>()->HasTimer("backupRetry"));
        // About 4.5 seconds is past the shorter interval but not the longer, so nothing is sent.
        // Four more make 8.5, and the retry goes out once.
        StepSeconds(4.5f);
        EXPECT_EQ(backend.Backups().size(), before);
        StepSeconds(4);
        EXPECT_EQ(backend.Backups().size(), before + 1);
    }
}

TEST_F(BackupTest, TheCopyIsTheOneTakenWhenTheUploadWasAskedFor)
{
    const std::string asked = WriteJson(Built<IUserSettings>()->UserSettingsToHashTable().ToJson());
    // A running timer of this name makes the manager hold its upload back, here for 2 seconds. The
    // coins added meanwhile must not show up in the document.
    Built<ITimeTracker>()->AddTimer("backupRetry", 2);
    Trigger();
    Built<IInventoryService>()->Add("Coin", 5, "Gift");
    StepSeconds(3);
    ASSERT_EQ(backend.Backups().size(), 1);
    EXPECT_TRUE(JsonEquals(backend.Backups()[0], ParseJson(asked)));
}

TEST_F(BackupTest, OnlyTheCodeZeroSucceedsAndEveryOtherAnswerFails)
{
    std::vector<bool> failed;
    const auto send = [&] { service->Backup("{}", [&](const auto& error) { failed.push_back(error.has_value()); }); };

    // Seven bodies and two faults make nine answers for the nine sends. Only the last body, with
    // code 0, counts as success; a missing code, an array and an empty body all fail.
    for (const char* body : {R"({"returnCode": -7})", R"({"returnCode": 10})", R"({"returnCode": -11})", "{}", "[0]",
                             "", R"({"returnCode": 0})"})
        backend.AnswerNext("/save", body);
    backend.FailNext("/save", StandInBackend::Fault::Http500);
    backend.FailNext("/save", StandInBackend::Fault::ConnectionError);
    for (int i = 0; i < 9; ++i)
    {
        send();
        // Each send has to finish before the next, or the sender would be busy and fail without
        // using up an answer.
        Step(10);
    }
    // -11 is unknown, and fails as well.
    EXPECT_EQ(failed.size(), 9u);
    EXPECT_EQ(std::ranges::count(failed, false), 1);

    // The second of these finds the sender busy, and fails at once.
    failed.clear();
    send();
    send();
    Step(10);
    // The refusal of the second send is heard first, since it comes at once, and the success of
    // the first send follows frames later.
    EXPECT_THAT(failed, testing::ElementsAre(true, false));
}

} // namespace
} // namespace fizzmere::player_state
