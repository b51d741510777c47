#include "liveops/features/FeatureSynchronization.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "engine/EngineLog.h"
#include "engine/settings/Settings.h"
#include "liveops/features/FeatureManager.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::liveops {

namespace {

using namespace testing;

const std::string path = "/game/v1/features/get";

struct FeatureDownload : OnlineGameTest
{
    void SetUp() override { BootOnline(); }

    // Each dummy lasts as long as the gap to the next, 86400 seconds, so one follows another
    // without a break. The start of -60 puts the first already inside its time, and {n} counts
    // them: dummy-0, then dummy-1 a day later.
    void ScheduleADailyDummy()
    {
        backend.ScheduleFeature(*ParseJsonMap(
            R"({"id": "dummy-{n}", "type": "dummy", "every": 86400, "from": -60, "lasting": 86400,
                "maxDuration": 86400})"));
    }

    static Ref<FeatureManager> Manager() { return FeatureManager::Instance(); }

    static std::vector<std::string> ActiveIds()
    {
        std::vector<std::string> ids;
        for (const auto& instance : Manager()->GetAllActivatedFeatures())
            ids.push_back(instance->Id());
        return ids;
    }

    /// Starts the manager's own refresh and steps until it has called back, with the error or none.
    static std::optional<std::string> Refresh()
    {
        // The outer optional tells whether the callback came, the inner one holds its error, so
        // "finished without error" differs from "not finished". It is shared because the callback
        // may still run after this function has given up and returned.
        const auto result = std::make_shared<std::optional<std::optional<std::string>>>();
        Manager()->UpdateFeatureLists([result](std::optional<std::string> error) { *result = std::move(error); });
        EXPECT_TRUE(StepUntil([&] { return result->has_value(); })) << "The refresh never called back";
        // After a timeout this text stands in for the error, so a caller expecting success or
        // another message fails too.
        return result->value_or("never called back");
    }
};

TEST_F(FeatureDownload, TheRequestNamesTheHandlersAndTheRunningInstancesAndTheDummyStarts)
{
    // Created before the first download, so that the events of that download are recorded.
    const auto recording = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    ScheduleADailyDummy();
    Synchronize();
    const Ref<JsonMap> first = backend.Calls(path).at(0).body;

    const Ref<JsonMap> accepted = first->GetMap("acceptedVersions");
    std::vector<std::string> handlers;
    for (const auto& handler : Manager()->GetAllFeatureHandlers())
    {
        handlers.push_back(handler->FeatureType());
        // The fallback of -1 keeps a missing entry apart from a handler whose version is 0, such
        // as the dummy's.
        EXPECT_EQ(accepted->GetInt(handler->FeatureType(), -1), handler->MetaDataVersion());
    }
    // Equal lists also rule out entries in the request that belong to no handler.
    EXPECT_EQ(accepted->Keys(), handlers);
    EXPECT_EQ(accepted->GetInt("dummy", -1), 0);
    // The list is sent even when nothing runs, as an empty list and not a missing key.
    ASSERT_TRUE(first->GetList("running"));
    EXPECT_EQ(first->GetList("running")->Count(), 0u);

    EXPECT_THAT(ActiveIds(), ElementsAre("dummy-0"));
    EXPECT_THAT(recording->Names(), IsSupersetOf({"featureReceived", "featureStarted"}));
    EXPECT_EQ(recording->Last("featureStarted").Get("FeatureInstanceId"), Any(std::string("dummy-0")));
    // Every game event names the active features, once there are any.
    EXPECT_TRUE(recording->Last("featureReceived").Get("AllActiveFeatureTypes").IsNone());
    EXPECT_EQ(recording->Last("featureStarted").Get("AllActiveFeatureTypes"), Any(std::string("dummy")));
    EXPECT_EQ(recording->Last("featureStarted").Get("AllActiveFeatureInstances"), Any(std::string("dummy-0")));

    Synchronize();
    // The second request names what the first answer started.
    EXPECT_EQ(WriteJson(backend.Calls(path).at(1).body->GetList("running")), R"(["dummy-0"])");
}

TEST_F(FeatureDownload, ADummyWhoseDayHasEndedLeavesTheDashboardAndTheNextDayStarts)
{
    const auto recording = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    ScheduleADailyDummy();
    Synchronize();
    // A full day on, dummy-0 has used up its 86400 seconds and dummy-1 has begun, so one download
    // both ends and starts an instance.
    backend.Skip(86400);
    Synchronize();
    EXPECT_EQ(recording->Last("featureRemovedFromDashboard").Get("FeatureInstanceId"), Any(std::string("dummy-0")));
    EXPECT_THAT(Manager()->GetDeactivatedFeatureIds(), ElementsAre("dummy-0"));
    EXPECT_THAT(ActiveIds(), ElementsAre("dummy-1"));
}

TEST_F(FeatureDownload, AFailedDownloadAppliesNothingAndTheLastListsStay)
{
    ScheduleADailyDummy();
    Synchronize();
    ASSERT_EQ(Manager()->GetAllCloudAvailableFeatures().size(), 1u);
    int updates = 0;
    // Subscribed after the first download, so the count starts at 0 and shows later updates alone.
    Manager()->OnFeatureListUpdated.Subscribe([&updates] { ++updates; });

    backend.FailNext(path, StandInBackend::Fault::Http500);
    Synchronize();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Manager()->GetAllCloudAvailableFeatures().size(), 1u);

    // Two answers that arrive but cannot be used: one with an error code, and one that claims
    // success but has values of the wrong type. Both must reach the callback as an error with the
    // same prefix.
    for (const char* answer : {R"({"returnCode": -3, "errorInfo": "No"})",
                               R"({"returnCode": 0, "available": [{"id": true, "startAt": "soon"}]})"})
    {
        backend.AnswerNext(path, answer);
        EXPECT_THAT(Refresh(), Optional(StartsWith("Failed to get upcoming features: "))) << answer;
    }
    EXPECT_EQ(updates, 0);
    // The flag has to drop after a failure as well, or the next refresh would be ignored as a
    // second one.
    EXPECT_FALSE(Manager()->IsUpdatingFeatureList());

    // Applied before the callback hears of it.
    int updatesAtCallback = -1;
    Manager()->UpdateFeatureLists([&](std::optional<std::string> error) {
        EXPECT_FALSE(error);
        updatesAtCallback = updates;
    });
    // The counter starts at -1, so even a callback that came before any update, storing 0, would
    // end the wait and then fail the check for 1.
    ASSERT_TRUE(StepUntil([&] { return updatesAtCallback >= 0; }));
    EXPECT_EQ(updatesAtCallback, 1);
}

TEST_F(FeatureDownload, ASecondRefreshWhileOneRunsIsIgnoredAndAnEndedOneDoesNotBlockTheNext)
{
    bool ignoredWasCalled = false;
    Manager()->UpdateFeatureLists();
    EXPECT_TRUE(Manager()->IsUpdatingFeatureList());
    Manager()->UpdateFeatureLists([&](auto) { ignoredWasCalled = true; });
    EXPECT_EQ(RunToEnd(Manager()->WaitForFeatureListUpdate()) > 0, true);
    // Checked once the first refresh is over, so a call that was merely delayed would show up too.
    EXPECT_FALSE(ignoredWasCalled);

    // A listener that throws ends the refresh's fiber before the refresh has finished.
    bool throwOnce = true;
    // The exchange makes the first notice throw and later ones pass, so the same listener does not
    // spoil the last refresh.
    Manager()->OnFeatureListUpdated.Subscribe([&throwOnce] {
        if (std::exchange(throwOnce, false))
            throw Error("A handler failed");
    });
    Manager()->UpdateFeatureLists();
    EXPECT_TRUE(StepUntil([] { return !Manager()->IsUpdatingFeatureList(); }));
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), ElementsAre(HasSubstr("A handler failed")));
    // No error means the refresh really ran to its end: an ignored one would never call back.
    EXPECT_EQ(Refresh(), std::nullopt);
}

using FeatureRestart = OnlineGameTest;

// The fixture does not boot by itself here, because each of the two processes has to do its own
// start.
TEST_F(FeatureRestart, AStartedDummyRunsOnOfflineAtTheNextStartWithItsMetadata)
{
    backend.ScheduleFeature(*ParseJsonMap(R"({"id": "dummy-{n}", "type": "dummy", "every": 86400, "from": -60,
                                              "lasting": 86400, "maxDuration": 86400})"));
    // The first run gets its own process and shuts the engine down, so nothing but what it saved
    // can carry over to the boot below.
    RunInOwnProcess([this] {
        BootOnline();
        Synchronize();
        EXPECT_THAT(FeatureDownload::ActiveIds(), ElementsAre("dummy-0"));
        Engine::Shutdown();
    });

    Settings::Set("CLOUD_URL", "");
    BootGame();
    StepSeconds(3);
    // No download is asked for in this run, so dummy-0 comes from the saved state.
    EXPECT_THAT(FeatureDownload::ActiveIds(), ElementsAre("dummy-0"));
    EXPECT_GT(FeatureManager::Instance()->ServerTime(), 0);
    const auto dummy = FeatureManager::Instance()->GetAllActivatedFeatures().at(0);
    const int left = FeatureManager::Instance()->GetStabilizedTimeLeftToFeatureDurationEnd(dummy);
    // The bounds leave 400 seconds below the full day, room for the start 60 seconds early and the
    // time both runs take.
    EXPECT_GT(left, 86000);
    EXPECT_LE(left, 86400);
}

} // namespace

} // namespace fizzmere::liveops
