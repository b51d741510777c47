#include "ads/placements/Placement.h"
#include "core/json/JsonText.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "player_state/sync/IncompatibilityWidget.h"
#include "player_state/sync/UserSettingsProvider.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

namespace fizzmere::player_state {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string get = "/game/v1/user-settings/get";
const std::string create = "/game/v1/user-settings/create";
const std::string patch = "/game/v2/user-settings/patch";

// The helpers that touch the cloud work on the user whom the login provider currently names, so
// after SwitchToBob they read and write Bob's document.
class SettingsSyncTest : public OnlineGameTest
{
protected:
    /// Boots with 100 coins and logs in, which synchronizes.
    void Start()
    {
        backend.HoldClock();
        BootOnline();
        Inventory()->SetAmount("Coin", 100, std::nullopt);
        // Subscribed before the login, so that a document taken during the login counts too. A
        // first upload does not raise the event: after a plain Start the count is still 0.
        Built<IUserSettings>()->SettingsSynced.Subscribe([this] { ++syncs; });
        LogInAndSettle();
    }

    void LogInAndSettle()
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(LogIn());
        StepSeconds(1);
    }

    /// The player logs out, and in as Bob, who has 777 coins; then goes on to the comparison.
    void SwitchToBob()
    {
        // The order matters: the logout still belongs to the first user, and the provider's id
        // must change before SetCloudCoins, which picks the document by that id.
        RunToEnd(TheAccount()->DoLogout(New<EnumeratorResult<bool>>()));
        provider->user.id = "test-bob";
        SetCloudCoins(777);
        LogInAndSettle();
        SaveScreenshot("secondary-login");
        Tap("ShowDiff");
        StepSeconds(1);
    }

    // Called again for each access to the cloud, so it relies on AddUser giving the same id for
    // the same name.
    std::string UserId() { return backend.AddUser(provider->user.id); }

    void SetCloudCoins(int coins)
    {
        // Replaces the private settings as a whole, so anything else stored there is gone. For 777
        // the text becomes {"in": {"it": {"Coin": 777}}}; the doubled braces are fmt's escapes.
        backend.EditUserSettings(UserId(), [coins](JsonMap& document) {
            document.Set("privateSettings", ParseJson(fmt::format(R"({{"in": {{"it": {{"Coin": {}}}}}}})", coins)));
        });
    }

    int CloudCoins()
    {
        // The chain expects a document with each of these maps, so it may be called only once the
        // user has an upload or SetCloudCoins has run.
        return backend.UserSettings(UserId())->GetMap("privateSettings")->GetMap("in")->GetMap("it")->GetInt("Coin");
    }

    /// The paths that one synchronization calls.
    std::vector<std::string> Sync()
    {
        // Cleared first, so that the returned paths exclude the calls of the login and of earlier
        // syncs.
        backend.ClearCalls();
        RunToEnd(Built<IUserSettings>()->SyncUserSettingsAndWaitForFinish());
        return backend.Paths();
    }

    static Weak<InventoryManager> Inventory() { return InventoryManager::Instance(); }
    static Weak<ui::UIView> TopView() { return ui::UIViewManager::Instance()->GetTopLayerView(); }
    static std::string TextOf(std::string_view label)
    {
        return TopView()->Owner()->Find(label)->GetComponent<ui::UILabel>()->Text();
    }

    // There may be no view on top, so the pointer is tested before its name is read.
    static bool IsNoticeShown() { return TopView() && testing::Value(TopView()->Name(), HasSubstr("Incompatibility")); }
    static void RunMapIdle()
    {
        FiberCtrl::Pool().Run(
            Built<ads::IPlacementRunner>()->Run(ads::Placements::MapIdle, New<EnumeratorResult<bool>>()));
        // The placement may have opened a view, which gets a second to settle before a test looks
        // at it or taps it.
        StepSeconds(1);
    }

    // Raised syncs since Start subscribed; syncs that were refused or had nothing to do leave it
    // unchanged.
    int syncs = 0;
};

TEST_F(SettingsSyncTest, CreatesThenPatchesChangesAndDownloadsOnceAForeground)
{
    Start();
    EXPECT_EQ(CloudCoins(), 100);
    EXPECT_EQ(syncs, 0);

    Inventory()->AddCoins(5, "");
    EXPECT_THAT(Sync(), ElementsAre(patch));
    // Only the changed path is sent, and with the new total of 105 rather than the difference of
    // 5, so sending it twice cannot add the coins twice.
    EXPECT_EQ(backend.Calls(patch)[0].body->GetMap("set")->ToString(), R"({"privateSettings.in.it.Coin":105})");
    // Without local changes the sync downloads instead. That is done once, so the next call
    // reaches no path at all, and the count stays at 2: one for the patch, one for the download.
    EXPECT_THAT(Sync(), ElementsAre(get));
    EXPECT_THAT(Sync(), ElementsAre());
    EXPECT_EQ(syncs, 2);

    SetCloudCoins(300);
    // Coming to the foreground permits another download, which the test awaits without calling
    // Sync itself.
    Built<foundation::IApplicationLifeCycleEvents>()->ApplicationWillEnterForeground.Raise();
    EXPECT_TRUE(StepUntil([&] { return Inventory()->Coins() == 300; }));
}

TEST_F(SettingsSyncTest, AConflictIsMergedAndPatchedOnceMoreWhileASecondCallerWaits)
{
    Start();
    // Both sides now differ from the common copy of 100: the cloud has 150 and the phone 120. The
    // merge adds the local gain of 20 to the cloud's value, which gives 170.
    SetCloudCoins(150);
    Inventory()->AddCoins(20, "");

    backend.ClearCalls();
    const auto first = New<EnumeratorResult<bool>>(), second = New<EnumeratorResult<bool>>();
    const auto synchronizer = Built<IUserSettingsCloudSynchronizer>();
    // Run in parallel, so the second call arrives while the first is under way. The two patches
    // belong to one synchronization: the refused one and the one sent after merging.
    RunToEnd(FiberHelper::RunParallel(synchronizer->Synchronize(first), synchronizer->Synchronize(second)));
    EXPECT_THAT(backend.Paths(), ElementsAre(patch, patch));
    // Exactly one of the two callers is told true, and the event is raised once for both.
    EXPECT_NE(first->value, second->value);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(Inventory()->Coins(), 170);
    EXPECT_EQ(CloudCoins(), 170);
}

TEST_F(SettingsSyncTest, APatchThatLandedAsTheGameClosedIsCountedOnceAtTheNextStart)
{
    // The backend keeps the patch, and the game closes before its answer comes back.
    backend.FailNext(patch, StandInBackend::Fault::AnswerWithheld);
    RunInOwnProcess([this] {
        Start();
        Inventory()->AddCoins(5, "");
        // Started without waiting for its end, since the answer is withheld.
        Built<IUserSettings>()->SyncUserSettings();
        StepSeconds(2);
        // The process ends right after this, and the next one knows only what has been written.
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    EXPECT_EQ(CloudCoins(), 105);

    // The next start patches from the older copy, is told of the newer one, and takes it without counting the five
    // coins again, but with the three won since.
    RunInOwnProcess([this] {
        // Not Start, which would set the coins back to 100 and hide what the last session stored.
        BootOnline();
        Inventory()->AddCoins(3, "");
        LogInAndSettle();
        RunToEnd(Built<IUserSettings>()->SyncUserSettingsAndWaitForFinish());
        // 100 at first, 5 that the cloud already has and 3 won since make 108. Counting the five
        // again would give 113.
        EXPECT_EQ(Inventory()->Coins(), 108);
        // The coins are in the cloud's copy: no change of them is left to send.
        EXPECT_EQ(UserSettingsManager::Instance()->GetChanges().valuesToSet->Find("privateSettings.in.it.Coin"),
                  nullptr);
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    std::vector<std::optional<int>> codes;
    for (const auto& call : backend.Calls(patch))
        codes.push_back(call.returnCode);
    // Only the presence of the code is checked, because the number of patches until success is
    // left open.
    EXPECT_THAT(codes, testing::Contains(std::optional(-8)));
    EXPECT_EQ(CloudCoins(), 108);
}

TEST_F(SettingsSyncTest, AFirstUploadThatLandedAsTheGameClosedIsTakenAtTheNextStart)
{
    // The backend keeps the player's first upload, and the game closes before its answer comes back.
    backend.FailNext(create, StandInBackend::Fault::AnswerWithheld);
    RunInOwnProcess([this] {
        Start();
        // The upload has reached the backend, but without its answer the game holds no cloud copy.
        EXPECT_FALSE(UserSettingsManager::Instance()->CloudCopy());
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    EXPECT_EQ(CloudCoins(), 100);

    // The next start finds that upload in the cloud and takes it as its copy, instead of merging it as another
    // phone's: the coins spent since stay spent, and are sent.
    RunInOwnProcess([this] {
        BootOnline();
        // Spent before the login, so the local 70 differs from the uploaded 100 when that upload
        // is found.
        Inventory()->ConsumeCoins(30, "");
        LogInAndSettle();
        // Two further rounds leave room for taking the copy in one and sending the change in
        // another.
        for (int sync = 0; sync < 2; ++sync)
            RunToEnd(Built<IUserSettings>()->SyncUserSettingsAndWaitForFinish());
        EXPECT_EQ(Inventory()->Coins(), 70);
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    EXPECT_EQ(CloudCoins(), 70);
}

TEST_F(SettingsSyncTest, AnAnswerWithoutADocumentChangesNothing)
{
    backend.AnswerNext(create, R"({"returnCode": 0})");
    Start();
    EXPECT_FALSE(UserSettingsManager::Instance()->CloudCopy());
    // With no cloud copy the sync starts over: it looks for a document and then creates one.
    EXPECT_THAT(Sync(), ElementsAre(get, create));

    Inventory()->AddCoins(20, "");
    // Even a code of 0 counts as a failure when no document comes with it. The change stays
    // pending each time, so every round sends a patch again, and just one, since there is nothing
    // to merge.
    for (const int code : {0, -8, -1})
    {
        backend.FailNext(patch, code);
        EXPECT_THAT(Sync(), ElementsAre(patch));
        EXPECT_EQ(Inventory()->Coins(), 120);
    }
    EXPECT_EQ(syncs, 0);
    Sync();
    EXPECT_EQ(CloudCoins(), 120);
}

TEST_F(SettingsSyncTest, AnotherPlayersDocumentIsNeverTaken)
{
    Start();
    std::string warnings;
    const auto token =
        EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings += entry.message + "\n"; });
    // The patch path lies under v2 and the others under v1, so both patterns are needed to cover
    // all the calls.
    for (const char* paths : {"/game/v1/user-settings/*", "/game/v2/user-settings/*"})
        backend.SetFaultMode(paths, StandInBackend::FaultMode::AnotherPlayer);

    EXPECT_THAT(Sync(), ElementsAre(get));
    Inventory()->AddCoins(5, "");
    // The answer to this patch is refused, so the change stays pending and is sent again once the
    // fault is lifted. As the total is sent, the cloud ends at 105 and not 110.
    EXPECT_THAT(Sync(), ElementsAre(patch));
    EXPECT_EQ(Inventory()->Coins(), 105);
    EXPECT_EQ(syncs, 0);
    EXPECT_THAT(warnings, HasSubstr("the settings of user user-stranger instead of"));
    // The listener writes to a local string, so it must be gone before the test returns.
    EngineLog::Logged().Unsubscribe(token);

    for (const char* paths : {"/game/v1/user-settings/*", "/game/v2/user-settings/*"})
        backend.SetFaultMode(paths, std::nullopt);
    EXPECT_THAT(Sync(), ElementsAre(patch));
    EXPECT_EQ(CloudCoins(), 105);
    EXPECT_EQ(Inventory()->Coins(), 105);
}

TEST_F(SettingsSyncTest, ANewDeviceTakesTheCloudsProgressWithoutAsking)
{
    // Set before the first login, so the game meets an existing document. Its 900 replaces the
    // local 100 instead of being added to it.
    SetCloudCoins(900);
    Start();
    EXPECT_EQ(Inventory()->Coins(), 900);
    EXPECT_EQ(syncs, 1);
}

TEST_F(SettingsSyncTest, RefusingAnotherUsersProgressLogsOut)
{
    Start();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    SwitchToBob();
    SaveScreenshot("settings-diff");
    EXPECT_THAT(TextOf("Local"), HasSubstr("• Coins: 100\n"));
    // Bob's document holds nothing but coins, so the missing level and lives read as 0 and the
    // whole text can be compared. The local side has more in it, so only its coin line is checked.
    EXPECT_EQ(TextOf("Remote"), "• Level: 0\n• Lives: 0\n• Coins: 777\n");

    // Keeping the local progress ends the login and leaves both sides as they were: 100 on the
    // phone, 777 in Bob's cloud.
    Tap("Keep");
    StepSeconds(2);
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
    EXPECT_EQ(Inventory()->Coins(), 100);
    EXPECT_EQ(CloudCoins(), 777);
    EXPECT_EQ(analytics->Last("loginCancelSwitchUser").Get("NewUserId"), Any(UserId()));
}

TEST_F(SettingsSyncTest, TakingAnotherUsersProgressReplacesTheDocumentAndQuits)
{
    Start();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    SwitchToBob();
    Tap("Confirm");
    StepSeconds(3);
    SaveScreenshot("application-quit");
    // The new progress is in place before the player accepts the notice about quitting.
    EXPECT_EQ(Inventory()->Coins(), 777);

    Tap("Accept");
    // The quit is delayed: not yet requested after 0.7 seconds, but within the next half second,
    // so by 1.2 seconds in all.
    StepSeconds(0.7f);
    EXPECT_FALSE(Engine::IsQuitRequested());
    EXPECT_TRUE(StepUntil(Engine::IsQuitRequested, 0.5f));
    EXPECT_EQ(analytics->Last("loginSwitchUser").Get("NewUserId"), Any(UserId()));
}

TEST_F(SettingsSyncTest, TheSummaryNamesTheFarthestLevelWithAStar)
{
    BootGame();
    // Level keys count from zero and the summary from one, so key 2 is shown as 3. Key 4 has no
    // star and "x" is no number, so neither counts.
    const auto document =
        ParseJsonMap(R"({"le": {"levels": {"2": {"stars": 1}, "4": {"stars": 0}, "x": {"stars": 3}}}})");
    EXPECT_THAT(Built<IUserSettingsProviderSettingsStateStringBuilder>()->Build(document), HasSubstr("Level: 3\n"));
}

TEST_F(SettingsSyncTest, AnOldAppIsBlockedUntilThePlayerLogsOut)
{
    // The parts compare as numbers: 9 is below 10, although as text "1.9.5" would sort after
    // "1.10.0".
    platform::Device::Profile().versionName = "1.9.5";
    backend.RequireVersion("1.10.0");
    Start();
    const auto log = New<RecordingLog>();
    EXPECT_THAT(Sync(), ElementsAre());
    EXPECT_THAT(log->text, HasSubstr("Syncing is blocked"));

    int storeVisits = 0;
    platform::UrlOpener::Requested.Subscribe([&](const std::string&) { ++storeVisits; });
    // Going to the store leaves the notice open, so it still has to be closed. Each run adds one
    // store visit, which makes the two counted below.
    const auto answerNotice = [&] {
        ASSERT_TRUE(IsNoticeShown());
        EXPECT_THAT(TextOf("Text"), HasSubstr("version 1.10.0 of the game, and you have 1.9.5"));
        Tap("Update");
        StepSeconds(1);
        SaveScreenshot("incompatibility");
        Tap("Close");
        StepSeconds(1);
    };
    RunMapIdle();
    answerNotice();
    // A second idle moment on the map does not bring the notice back, whereas a click on the
    // widget below still opens it.
    RunMapIdle();
    EXPECT_FALSE(IsNoticeShown());

    const auto widget = Instantiate(Resources::Require<IncompatibilityWidget>("UserSettings/IncompatibilityWidget"));
    widget->Initialize(Built<IUserSettingsStatus>()->GetCompatibilityStatus(), "1.9.5");
    widget->Clicked();
    StepSeconds(1);
    answerNotice();
    EXPECT_FALSE(IsNoticeShown());
    EXPECT_EQ(storeVisits, 2);

    // The block ends with the logout, although the app is as old as before.
    RunToEnd(TheAccount()->DoLogout(New<EnumeratorResult<bool>>()));
    EXPECT_TRUE(Built<IUserSettingsStatus>()->GetCompatibilityStatus().IsSynchronizationEnabled());
}

// A requirement that the backend takes up at a later time blocks nothing until its clock gets there.
TEST_F(SettingsSyncTest, ARequirementFromALaterTimeBlocksOnlyOnceTheBackendsClockReachesIt)
{
    platform::Device::Profile().versionName = "1.9.5";
    Start();
    backend.RequireVersion("1.10.0", backend.Now().AddDays(1));
    Inventory()->AddCoins(5, "");
    EXPECT_THAT(Sync(), ElementsAre(patch));
    EXPECT_EQ(CloudCoins(), 105);

    // 86400 seconds are the one day by which the requirement was put off.
    backend.Skip(86400);
    Inventory()->AddCoins(5, "");
    // The phone now has 110 coins. The paths are not compared; what counts is that the cloud stays
    // at 105.
    Sync();
    EXPECT_FALSE(Built<IUserSettingsStatus>()->GetCompatibilityStatus().IsSynchronizationEnabled());
    EXPECT_EQ(CloudCoins(), 105);
}

TEST_F(SettingsSyncTest, TheBlockOutlivesRestartsUntilTheAppIsNewEnough)
{
    backend.RequireVersion("1.10.0");
    RunInOwnProcess([this] {
        Start();
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    // These sessions boot without logging in, so the requirement can come only from the stored
    // preferences. "1.10" satisfies "1.10.0", as a missing part counts as zero.
    for (const auto& [version, enabled] : {std::pair("1.9.5", false), std::pair("1.10", true)})
        RunInOwnProcess([&] {
            platform::Device::Profile().versionName = version;
            BootGame();
            EXPECT_EQ(Built<IUserSettingsStatus>()->GetCompatibilityStatus().IsSynchronizationEnabled(), enabled);
        });
}

} // namespace
} // namespace fizzmere::player_state
