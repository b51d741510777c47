/*
 * Boots the whole game in different ways and checks what is ready afterwards, in which order the
 * loading steps, the first flow and the level's views come, and how errors and damaged records are
 * met. Where a moment inside the boot matters, a test starts it with StartGame or StartBoot and
 * steps the frames itself. Where one run depends on an earlier one, the earlier run gets its own
 * process, so that only what it saved passes on to the next.
 */
#include "accounts/user/CloudUserCheckerSynchronizer.h"
#include "board/boosters/BoosterViews.h"
#include "core/types/Type.h"
#include "engine/EngineLog.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ConstantsProvider.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/Game.h"
#include "game/boot/BootNormal.h"
#include "game/boot/RequestControl.h"
#include "game/boot/RiroraVava.h"
#include "game/boot/providers/MainLevelsAdaptor.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/Flow.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/TutorialStepView.h"
#include "map/MainMapView.h"
#include "meta/story/StoryFlow.h"
#include "platform/device/Activity.h"
#include "platform/device/NativeAlert.h"
#include "popups/level/OutOfMovesView.h"
#include "runtime/console/RuntimeConsole.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/random/RandomHelper.h"
#include "runtime/store_launcher/BuildProperties.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"
#include "ui/shared/BasicDialogViewController.h"
#include "ui/shared/SpinnerViewController.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/modifiers/UIFillModifier.h"

namespace fizzmere::game {
namespace {

using namespace foundation;
using Smoke = BootedGameTest;
using GameBoot = BootedGameTest;

// The throw comes after a yielded frame, so the error is raised when the fiber is resumed and not
// in the first stretch of its run.
Routine FailAfterAFrame()
{
    co_yield NextFrame;
    throw Error("The wafers ran out");
}

TEST_F(Smoke, TheGameBootsAndRuns)
{
    // Requests start out blocked and the boot has to open them, so the flag is read on both sides
    // of it.
    EXPECT_TRUE(RequestControl::IsRequestsBlocked);
    BootGame();

    EXPECT_FALSE(RequestControl::IsRequestsBlocked);
    // The interface and the class have to lead to the same manager, or callers of the one would
    // not see the state of the other.
    EXPECT_TRUE(ManagerRepository::Get<runtime::ISystemInfo>() == ManagerRepository::Get<runtime::SystemInfo>());
    EXPECT_TRUE(runtime::RandomHelper::RandomPortrait(2));
    EXPECT_GT(Built<runtime::IBuildProperties>()->GetBuildId(), 0);
    StepSeconds(1);
}

TEST_F(GameBoot, BuildsTheGlueThatModulesAskFor)
{
    BootGame();
    EXPECT_TRUE(Built<ui::ISpinnerViewController>());
    EXPECT_TRUE(Built<ui::IBasicDialogViewController>());
    EXPECT_TRUE(Built<accounts::IUserNotification>());
    EXPECT_TRUE(Built<IMainLevels>());
    EXPECT_TRUE(Built<runtime::IRuntimeConsole>());
    EXPECT_TRUE(RiroraVava::DialogViews() == RiroraVava::DialogViews());
}

TEST_F(GameBoot, FillsTheLoadingBarInFifteenEqualSteps)
{
    game::StartGame();
    Step();
    const Weak<LoadingView> loading = Scene::FindComponent<LoadingView>();
    ASSERT_TRUE(loading);
    // The flag is shared with the handler by value, so it stays alive for as long as either of
    // them needs it.
    const auto completed = std::make_shared<bool>(false);
    Built<IApplicationLifeCycleEvents>()->BootCompleted.Subscribe([completed] { *completed = true; });

    std::vector<float> fills;
    // The limit of 100 frames ends the loop when the boot never completes. The fill is read before
    // each step, so the loading view is not touched again after the step that completes the boot.
    while (!*completed && fills.size() < 100)
    {
        fills.push_back(loading->progressBar->FillAmount());
        Step();
    }
    // Frames on which the bar stood still leave equal neighbours, which collapse into one here. A
    // bar that moved back would leave an additional value and fail the count. With N steps, N + 1
    // values remain, because the empty bar counts too: 0, 1/N, 2/N and so on up to 1.
    fills.erase(std::unique(fills.begin(), fills.end()), fills.end());
    ASSERT_EQ(fills.size(), Boot::LoadingStepCount + 1u);
    for (int step = 0; step <= Boot::LoadingStepCount; ++step)
        EXPECT_FLOAT_EQ(fills[step], static_cast<float>(step) / Boot::LoadingStepCount);
}

TEST_F(GameBoot, TheFirstFlowHasStartedBeforeTheBootCompletes)
{
    game::StartGame();
    Step();
    bool completed = false;
    bool storyRuns = false;
    // The flow is looked up inside the handler, because the test is about which flow is current at
    // the moment of completion. Looking after the wait could find one that started later.
    Built<IApplicationLifeCycleEvents>()->BootCompleted.Subscribe([&] {
        completed = true;
        storyRuns = static_cast<bool>(As<meta::StoryFlow>(level::Flow::Current()));
    });
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    EXPECT_TRUE(storyRuns);
}

TEST_F(GameBoot, PreparesTheViewsOfALevelBeforeItsFirstFlow)
{
    game::StartGame();
    // The wait ends at the first check that finds a current flow, so a view found in the static
    // pool was put there no later than that flow began.
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(level::Flow::Current()); }));
    const ui::ViewPools& pools = Built<ui::UIViewManager>()->Pools();
    for (const Type* view : {&TypeOf<level::GameView>(), &TypeOf<level::TutorialStepView>(),
                             &TypeOf<board::BoosterView>(), &TypeOf<popups::OutOfMovesView>()})
        EXPECT_TRUE(pools.HasViewInStaticPool(*view)) << view->Name();
}

// Plays an earlier run in which level 0 was completed, for tests of a returning player. The child
// process keeps its booted game apart from the caller, which can then boot afresh from the saved
// data.
void CompleteTheStoryInOwnProcess()
{
    RunInOwnProcess([] {
        BootedGameTest::BootGame();
        level::MainProgressionManager::Instance()->SaveLevelAccomplishments(
            level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(0), 1000);
        BootedGameTest::StepSeconds(11);
        // The process ends right after this, and a write still under way could be lost with it.
        // The next run would then start as a new player's.
        KeyValueStore::WaitForWrite();
    });
}

// Gives null while there is no view manager as well as while no map is shown, so it can be polled
// from the first frame of a boot.
Weak<map::MainMapView> TheMap()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    return views ? views->FindView<map::MainMapView>() : nullptr;
}

TEST_F(GameBoot, ShowsAReturningPlayerTheMapFirstAndPreparesTheViewsOfALevelOnceItStandsStill)
{
    CompleteTheStoryInOwnProcess();

    game::StartGame();
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(TheMap()); }));
    const ui::ViewPools& pools = Built<ui::UIViewManager>()->Pools();
    const std::initializer_list<const Type*> levelsViews = {
        &TypeOf<level::GameView>(), &TypeOf<level::TutorialStepView>(), &TypeOf<board::BoosterView>(),
        &TypeOf<popups::OutOfMovesView>()};
    // The map has just been found and its startup sequence is still to come, so none of the
    // level's views may be in the pool yet. The same list is checked again once the sequence has
    // been shown.
    for (const Type* view : levelsViews)
        EXPECT_FALSE(pools.HasViewInStaticPool(*view)) << view->Name();

    ASSERT_TRUE(StepUntil([&] { return TheMap()->StartupSequenceWasShown(); }));
    // The views need not all arrive on the same frame, so the wait goes on until the pool holds
    // the whole list.
    ASSERT_TRUE(StepUntil([&] {
        return std::ranges::all_of(levelsViews, [&](const Type* view) { return pools.HasViewInStaticPool(*view); });
    }));
}

TEST_F(GameBoot, AMapAtRestBeforeTheWindowShowsAFramePreparesALevelOnlyOnceOneHasBeenShown)
{
    CompleteTheStoryInOwnProcess();

    RunInOwnProcess([] {
        // Comes before the start of the game, so that the boot already runs under the rule that
        // shown frames are reported. The rule is set in a child process and ends with it.
        Graphics::ExpectShownFrames();
        game::StartGame();
        // A map at rest is one whose startup sequence was shown and is no longer running, so both
        // are asked. The map itself may still be null on the first frames.
        ASSERT_TRUE(StepUntil([&] {
            const Weak<map::MainMapView> map = TheMap();
            return map && map->StartupSequenceWasShown() && !map->IsStartupSequenceRunning();
        }));
        // Without this pause the next check would prove little, as the preparation might merely
        // not have had its turn yet.
        StepSeconds(2);
        const ui::ViewPools& pools = Built<ui::UIViewManager>()->Pools();
        EXPECT_FALSE(pools.HasViewInStaticPool(TypeOf<level::GameView>()));

        // This report is the one thing that changes between the two checks, so it has to be what
        // lets the preparation begin.
        Graphics::CountShownFrame();
        EXPECT_TRUE(StepUntil([&] { return pools.HasViewInStaticPool(TypeOf<level::GameView>()); }));
    });
}

TEST_F(GameBoot, EndsTheRunWithTheCrashAlertWhenAnErrorEscapesAFiber)
{
    std::vector<std::string> alerts;
    // Takes the place of the native dialog: it keeps the title for the check below and answers at
    // once with the positive button, so the run does not wait for a tap.
    platform::NativeAlert::SetPresenter([&](const platform::Alert& alert) -> std::optional<std::string> {
        alerts.push_back(alert.title);
        return alert.positiveButton;
    });
    BootGame();
    EXPECT_FALSE(Engine::IsQuitRequested());
    FiberCtrl::Pool().Run(FailAfterAFrame());
    ASSERT_TRUE(StepUntil(Engine::IsQuitRequested, 1));

    // Exactly one entry is expected, so an error reported twice on its way out fails here. Its
    // text has to carry both the error's own message and the place where the fiber was started.
    const std::vector<std::string> escaped = EngineLog::TakeEscapedErrors();
    ASSERT_EQ(escaped.size(), 1u);
    EXPECT_THAT(escaped.front(), testing::HasSubstr("The wafers ran out"));
    EXPECT_THAT(escaped.front(), testing::HasSubstr("on a fiber started at"));
    EXPECT_THAT(alerts, testing::ElementsAre("The game crashed"));
    EXPECT_EQ(Engine::ExitCode(), EXIT_FAILURE);
}

TEST_F(GameBoot, RemembersWhetherThePreviousRunCompletedIt)
{
    // One run that boots, checks what it is told about its predecessor, and shuts down in order,
    // so that the run after it finds a completed boot.
    const auto expectPrevious = [](bool completed) {
        RunInOwnProcess([=] {
            BootGame();
            EXPECT_EQ(Built<IApplicationLifeCycleEvents>()->DidCompleteBootstrappingPreviousSession(), completed);
            Engine::Shutdown();
        });
    };
    // The first run has no predecessor and is told false. It completes, so the second is told
    // true.
    expectPrevious(false);
    expectPrevious(true);

    // Ends in the middle of the boot, five frames in. SIGKILL cannot be handled by the process, so
    // no shutdown code gets a chance to record anything.
    ChildProcess killed([] {
        StartBoot();
        Step(5);
        std::raise(SIGKILL);
    });
    // A child ended by a signal reports 128 plus the signal's number, as shells do. SIGKILL is 9,
    // so this is 137.
    EXPECT_EQ(killed.Wait(), 128 + SIGKILL);
    expectPrevious(false);
}

TEST_F(GameBoot, DropsAResumeThatComesBeforeItHasCompleted)
{
    StartBoot();
    Step();
    const auto events = Built<IApplicationLifeCycleEvents>();
    int foregrounds = 0;
    bool completed = false;
    events->ApplicationWillEnterForeground.Subscribe([&] { ++foregrounds; });
    events->BootCompleted.Subscribe([&] { completed = true; });

    platform::Activity::MoveToBackground();
    platform::Activity::MoveToForeground();
    // One frame has passed already. After LoadingStepCount more the boot is still open, and the
    // single step that follows completes it, which pins the resume above to a time before
    // completion.
    Step(Boot::LoadingStepCount);
    EXPECT_FALSE(completed);
    Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(foregrounds, 0);

    platform::Activity::MoveToBackground();
    platform::Activity::MoveToForeground();
    // Exactly one: the resume from before the completion was dropped and not kept for later, while
    // the same pair of calls now gets through.
    EXPECT_EQ(foregrounds, 1);
}

TEST_F(GameBoot, DeploymentConstantsAreSettings)
{
    // Set before the boot, so the value is in place however early the constants are read.
    Settings::Set("ONESIGNAL_APP_ID", "from-the-settings");
    BootGame();

    const auto constants = Built<ConstantsProvider>();
    EXPECT_EQ(constants->GetConstantValue("ONESIGNAL_APP_ID"), "from-the-settings");
    EXPECT_EQ(constants->GetConstantValue("SHARED_GAME_SECRET").size(), 36u);
    EXPECT_EQ(constants->GetConstantValue("EMBRACE_SYMBOL_UPLOAD_TOKEN"), "");
    // An unknown name is an error and does not quietly give a default.
    EXPECT_ANY_THROW(constants->GetConstantValue("UNKNOWN"));
}

/// Every signed record the game keeps, by the name it is stored under.
const std::vector<std::string> signedRecords{
    "AdProviderManagerFirstInstallTime",
    "ApplicationLifeCycleBootSession",
    "AssetBundleManagerPersistedState",
    "CloudSynchronizationSynchronizationState",
    "ConfigurationLastStoredBundleVersion",
    "ConfigurationPersistentConfiguration",
    "DeviceSynchronizationCloudDeviceStorage",
    "ECVS_CountsStoreproduction",
    "ECVS_CountsStorestaging",
    "ECVS_PackagesStoreproduction",
    "ECVS_PackagesStorestaging",
    "FacebookSyncronizationPersistedStateKey",
    "FeatureManagerFirstInstallTime",
    "GameWebServiceChangedCloudUrl",
    "InstallTimeTrackingFirstInstallTime",
    "LastKnownMaxLives",
    "LastTimeLivesWereSent",
    "LocalNotificationsEnabled",
    "LocalNotificationsNotifications",
    "MobileMeasurementPartnerAttribution",
    "PersistedTimeStampManager",
    "ProfileSynchronizationlocalProfileStorage",
    "TimingTimers",
    "UserAccountsGeneralPersistedState",
    "UserSettingsCompatibilityStore",
    "UserSettingsFriendData",
    "UserSettingsManagerCachedCloudUserSettings",
    "UserSettingsManagerLocalPrivateUserSettings",
    "UserSettingsManagerLocalPublicUserSettings",
    "UserSettingsStore",
    "VelmoraAnalyticsGlobalStateEventIdRepository",
    "VelmoraAnalyticsGlobalStateRepository",
    "VelmoraAnalyticsGlobalStateTimestampStorage",
    "VelmoraCloudPersistedStateKey",
    "VelmoraModules.AppTracking.AdvertisementIdAccessIsMoreRequestsAllowed",
    "livesManagerHasConnectedFacebookPrev",
    "velmora-analyticsunregistered-device-session",
    "velmora-analyticsunregistered-events",
    "velmora-analyticsunregistered-events-staging",
};

TEST_F(GameBoot, StartsOverSignedRecordsOfTheWrongKindSayingWhichItDroppedAndKeepsTheRest)
{
    // An ordinary run comes first and shuts down in order, so that the first damaged run has a
    // completed predecessor. Each damaged run shuts down as well and so does the same for the
    // next.
    RunInOwnProcess([] {
        BootGame();
        Engine::Shutdown();
    });
    // A text, a list, a number, and maps whose members have the wrong kind.
    for (const std::string_view body :
         {R"("x")", R"([1])", "7", R"({"cachedMe": "x", "value": [], "timers": "x", "notifications": 1})"})
    {
        RunInOwnProcess([&] {
            // The record of the boot session keeps its value, because the test also expects the
            // previous run to count as completed. It stands for the records that must survive
            // while the others are dropped.
            for (const std::string& name : signedRecords)
                if (name != "ApplicationLifeCycleBootSession")
                    runtime::VelmoraPlayerPrefs::SetSignedString(name, std::string(body));
            runtime::VelmoraPlayerPrefs::Save();
            std::vector<std::string> warnings;
            // Subscribed before the boot, since the records are read and the warnings given while
            // it runs.
            EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) {
                if (entry.kind == EngineLogKind::Warning)
                    warnings.push_back(entry.message);
            });

            BootGame();
            StepSeconds(2);
            EXPECT_TRUE(EngineLog::TakeEscapedErrors().empty()) << body;
            EXPECT_TRUE(Built<IApplicationLifeCycleEvents>()->DidCompleteBootstrappingPreviousSession()) << body;
            EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr(
                                      "The saved record FacebookSyncronizationPersistedStateKey cannot be read")))
                << body;
            Engine::Shutdown();
        });
    }
}

TEST(NestedEnabler, NeedsOneEnableForEachDisableButBanksNone)
{
    // Each line starts from the same state, as the constant cannot be changed and every + gives a
    // new value. Counting open disables, a true at 0 stays at 0, so a single false turns it off.
    // Two falses make 2, one true leaves 1 and it is still off, and the second true brings it back
    // to 0 and on.
    const NestedEnabler on(true);
    EXPECT_FALSE(on + true + false);
    EXPECT_FALSE(on + false + false + true);
    EXPECT_TRUE(on + false + false + true + true);
}

} // namespace
} // namespace fizzmere::game
