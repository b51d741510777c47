/*
 * Runs the analytics client against a simulated clock and life cycle and checks which events it
 * logs, stores and uploads. Start builds the client, puts a recorder on it and only then
 * initializes it; the tests move time, pause the engine or raise life cycle events and read the
 * recorder, the pool files or a loopback server. State that outlives a session is tested by
 * running the earlier session in a process of its own and reading what it left in storage. The
 * last tests cover parameters and event names that clash with the event definitions.
 */
#include "analytics/client/VelmoraAnalytics.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/DefaultEvents.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/time/TimeZone.h"
#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/install/InstallId.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackCollector.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::analytics {
namespace {

using namespace runtime;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Lets a test play the application: BootWasCompleted raises the event the client listens to, and
// the tests raise ApplicationWillEnterForeground themselves.
struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

struct DevelopmentBuild : SystemInfo
{
    Environment GetEnvironment() const override { return Environment::Development; }
};

class AnalyticsClient : public EngineTest
{
protected:
    // Can be called again in a test to replace the client. The life cycle and the install id stay
    // the same, as they belong to the fixture.
    void Start(bool didCrash = false, int stagingModulo = 0, Ref<ISystemInfo> systemInfo = New<SystemInfo>())
    {
        client = New<VelmoraAnalytics>(systemInfo, InstallIdentifier(), *lifeCycle, VelmoraAnalyticsData{"app"},
                                       VelmoraAnalyticsConfiguration{stagingModulo});
        // The recorder has to be attached before Initialize, which already logs the events of the
        // session's start.
        log = New<RecordingAnalytics>(*client);
        client->Initialize(didCrash);
    }

    // Creates the install id on first use and returns the same one afterwards, so a test can set
    // it before Start or leave that to Start and set it later.
    const Ref<InstallId>& InstallIdentifier()
    {
        return installId ? installId : installId = New<InstallId>(SignedRecord<PersistedInstallId>("Test", "Id"));
    }

    Ref<InstallId> installId;
    Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    Ref<VelmoraAnalytics> client;
    Ref<RecordingAnalytics> log;
};

TEST_F(AnalyticsClient, AFreshInstallIntroducesItself)
{
    // Minus 210 minutes is three and a half hours behind UTC; the event reports "-03", so the half
    // hour is dropped and not rounded up.
    TimeZone::SetFixedOffset(TimeSpan::FromMinutes(-210));
    Start();
    EXPECT_THAT(log->Names(), ElementsAre("globalState", "gameStartedUnregisteredDevice", "newPlayer", "gameStarted",
                                          "clientDevice"));
    EXPECT_EQ(log->events[0].Get("isFullGlobalState"), Any(true));
    EXPECT_EQ(log->events[1].Get("globalStateId"), Any(""));
    // The device event refers to the global state sent at the head of the same start.
    EXPECT_EQ(log->events[4].Get("globalStateId"), log->events[0].Get("globalStateId"));
    EXPECT_EQ(log->events[4].Get("TimezoneOffset"), Any("-03"));

    Time::Skip(20);
    client->LogEvent(ClientErrorEvent("Oops"));
    lifeCycle->ApplicationWillEnterForeground.Raise();
    // Six events are the five of the start plus the client error, and the duration is the 20
    // seconds skipped above. The install id is never set in this test, so the return logs the
    // unregistered device event again.
    EXPECT_EQ(log->Last("gameStartedUnregisteredDevice").Get("LastSessionTotalEvents"), Any(6));
    EXPECT_EQ(log->Last("gameStartedUnregisteredDevice").Get("LastSessionDuration"), Any(20.0));
}

TEST_F(AnalyticsClient, AReturnEndsTheOldSessionAndSendsOnlyWhatChanged)
{
    InstallIdentifier()->Set("id");
    Start(true);
    EXPECT_THAT(log->Names(), Contains("gameCrashedLastSession"));
    const Any oldState = log->Last("gameStarted").Get("globalStateId");
    Time::Skip(5);
    Engine::SetPaused(true);
    // Taken right after the pause, before the clock moves on: the end of the session must carry
    // this time, not that of the return 60 seconds later.
    const double pauseTime = ToTimestamp(Clock::UtcNow());
    Time::Skip(60);

    // Emptied so that the indexes below count from the return.
    log->events.clear();
    lifeCycle->ApplicationWillEnterForeground.Raise();
    ASSERT_THAT(log->Names(), ElementsAre("gameEnded", "globalState", "gameStarted", "clientDevice"));
    EXPECT_EQ(log->events[0].Get("eventTimestamp"), Any(pauseTime));
    // The session that ended keeps the global state it ran under, even though its event is logged
    // only on the return.
    EXPECT_EQ(log->events[0].Get("globalStateId"), oldState);
    EXPECT_EQ(log->events[1].Get("isFullGlobalState"), Any(false));
    EXPECT_EQ(log->events[1].Get("sessionId"), Any(Session::CurrentId()));
    // A partial state lists only what changed, and the platform did not.
    EXPECT_TRUE(log->events[1].Get("platform").IsNone());

    // Twelve hours later the next event brings a global state that holds the platform again,
    // although its value is the same.
    Time::Skip(12 * 3600);
    client->LogEvent(ClientErrorEvent("Oops"));
    EXPECT_EQ(log->Last("globalState").Get("platform"), Any("ANDROID"));
}

TEST_F(AnalyticsClient, SurvivesDamagedRecordsAndNoticesAnotherDevice)
{
    // The first session runs in its own process, so the second Start below finds only what was
    // stored, not the client or its registered parameter.
    RunInOwnProcess([&] {
        Settings::Set("DEVICE_ID", "old");
        Start();
        client->Register(New<StatefulParameter>("UserLives", "", [] { return 3; }));
        client->LogEvent(ClientErrorEvent("Oops"));
        // This text is no timestamp, so the last active time falls back to the Unix epoch, as
        // checked after the process has ended.
        VelmoraPlayerPrefs::SetString("VelmoraAnalyticsLastActiveTimestamp", "soon");
        Engine::Shutdown();
    });
    EXPECT_EQ(Session::LastActiveTime(), DateTime::UnixEpoch());
    PlayerPrefsSignedString stored("VelmoraAnalytics", "GlobalStateRepository");
    const Ref<JsonMap> state = ParseJsonMap(stored.Load());
    // Replaces the stored raw value of one parameter with an empty JSON object. The record as a
    // whole stays readable, and the next Start has to get past the single entry.
    state->GetMap("parameters")->GetMap("versionCode")->Set("rawValue", "{}");
    stored.Save(WriteJson(state));

    Time::Skip(86400);
    Start();
    // "old" is the device id of the first process, which the second session notices as a different
    // one.
    EXPECT_EQ(log->Last("userIdChanged").Get("LastUserId"), Any("old"));
    EXPECT_THAT(log->Names(), testing::Not(Contains("gameEnded")));
    // Nobody has registered UserLives in this process, so the 3 comes from the stored state. It is
    // kept while the boot is unfinished, when its owner may still register it.
    EXPECT_EQ(log->Last("globalState").Get("UserLives"), Any(3));

    // Once the boot is complete, a stored parameter that no one has registered is dropped from the
    // next global state, which the skipped day brings about.
    lifeCycle->BootWasCompleted();
    Time::Skip(86400);
    client->LogEvent(ClientErrorEvent("Oops"));
    EXPECT_TRUE(log->Last("globalState").Get("UserLives").IsNone());
    // The client has a platform parameter of its own, and a second one under that name is refused.
    EXPECT_THROW(client->Register(New<StatefulParameter>("platform", "", [] { return 1; })), Error);
}

TEST_F(AnalyticsClient, AMissingParameterIsReportedAndFailsOutsideProduction)
{
    // The default environment reports the missing parameter first and then logs the event all the
    // same.
    RunInOwnProcess([&] {
        Start();
        log->events.clear();
        client->LogEvent(NewPlayerEvent{});
        EXPECT_THAT(log->Names(), ElementsAre("requiredParamMissing", "newPlayer"));
    });
    // In a development build the report is still logged, but the exception comes before the event
    // itself, so newPlayer is missing from the names.
    Start(false, 0, New<DevelopmentBuild>());
    log->events.clear();
    EXPECT_THAT([&] { client->LogEvent(NewPlayerEvent{}); },
                testing::ThrowsMessage<Error>(
                    testing::StartsWith("Required event parameter not set. EventName=newPlayer, MemberName=Store")));
    EXPECT_THAT(log->Names(), ElementsAre("requiredParamMissing"));
}

TEST_F(AnalyticsClient, PoolsWaitForTheInstallIdAndRecordsMatchTheirDefinitions)
{
    // The collectors must exist before Start so that the client finds their addresses in place.
    LoopbackCollector production("ANALYTICS_URL");
    LoopbackCollector staging("ANALYTICS_STAGING_URL");
    Start(false, 1);
    StepSeconds(1);
    // Without an install id only the unregistered device event goes out, in an upload whose header
    // says UNKNOWN. The other events of the start wait.
    for (const LoopbackCollector* collector : {&production, &staging})
        EXPECT_THAT(collector->Batches(), ElementsAre(ElementsAre("gameStartedUnregisteredDevice")));
    EXPECT_EQ(production.Received("/").at(0).headers.Find("x-velmora-install-id"), "UNKNOWN");

    // The member can be used directly because Start has created it. Setting it releases the
    // waiting events.
    installId->Set("id");
    client->LogEvent(GameStartedUnregisteredDevice{"too late"});
    StepSeconds(1);
    ASSERT_EQ(staging.Batches().size(), 2u);
    // The unregistered device event logged after the id was set is not in the batch: it has no
    // place once the id is known.
    EXPECT_THAT(production.Batches().at(1), ElementsAre("globalState", "newPlayer", "gameStarted", "clientDevice"));

    const LoopbackServer::Request upload = production.Received("/collect/v5/app").at(1);
    EXPECT_EQ(upload.headers.Find("x-velmora-install-id"), "id");
    // Each record is the compact JSON of its own tree: no key twice, every value written as the JSON writer does.
    EXPECT_EQ(WriteJson(ParseJson(upload.body)), upload.body);
    EXPECT_EQ(
        std::ranges::count_if(upload.headers, [](const auto& header) { return header.first.starts_with("x-velmora"); }),
        7);

    // Index 2 of the second batch is gameStarted, as the names above show. Record and definition
    // are compared through the schema hash.
    const Ref<JsonMap> record = ParseJsonMap(upload.body)->GetList("eventList")->GetMap(2);
    const Ref<JsonMap> definition = ParseJsonMap(client->WriteEventDefinitions())->GetMap("map")->GetMap("gameStarted");
    const Ref<JsonMap> coldBooted = definition->GetList("parameters")->GetMap(2);
    EXPECT_EQ(record->GetString("eventSchemaHash"), definition->GetString("hash"));
    EXPECT_EQ(coldBooted->GetString("parameterName"), "ColdBooted");
    // ColdBooted is the third parameter of the definition, yet its encoded name ends in 2, so the
    // number does not follow the position in the list. The record uses this encoded name as its
    // key.
    EXPECT_EQ(coldBooted->GetString("paramName"), "b_param2");
    EXPECT_TRUE(record->GetBool("b_param2"));
}

/// The text of every pool of production's events.
std::string StoredEvents()
{
    std::string text;
    // Every record ends in a comma, so the texts of several pools can be joined without a
    // separator.
    for (const auto& pool : Files::List(Folders::Persistent() / "VelmoraAnalytics/production/PersistedEvents"))
        text += Files::ReadText(pool);
    return text;
}

TEST_F(AnalyticsClient, EventsOfAFrameShareAWriteAndAnUploadAndOneTheStoreRefusesIsStoredLater)
{
    LoopbackCollector production("ANALYTICS_URL");
    InstallIdentifier()->Set("id");
    Start();
    StepSeconds(1);
    const std::filesystem::path folder = Folders::Persistent() / "VelmoraAnalytics/production/PersistedEvents";
    // The start's events have been uploaded and their pools removed; the checks below begin from
    // an empty folder and one upload.
    ASSERT_THAT(Files::List(folder), IsEmpty());

    client->LogEvent(ClientErrorEvent("a"));
    client->LogEvent(ClientErrorEvent("b"));
    EXPECT_THAT(Files::List(folder), IsEmpty()) << "kept until the next frame";
    // One frame turns both events into a single pool file, which then leaves as a single upload,
    // the second in all.
    Step();
    ASSERT_THAT(Files::List(folder), testing::SizeIs(1));
    EXPECT_THAT(StoredEvents(), testing::MatchesRegex(R"(\{"eventName":"clientError".*"s_param1":"a".*\},)"
                                                      R"(\{"eventName":"clientError".*"s_param1":"b".*\},)"));
    StepSeconds(1);
    EXPECT_THAT(production.Batches().back(), ElementsAre("clientError", "clientError"));
    EXPECT_EQ(production.Received("/collect/v5/app").size(), 2u);

    // With a file where the folder belongs, no pool can be written. The event must neither be
    // uploaded nor lost in the meantime.
    Files::DeleteFolder(folder, true);
    Files::Write(folder, "in the way");
    client->LogEvent(ClientErrorEvent("c"));
    Step(3);
    EXPECT_EQ(production.Received("/collect/v5/app").size(), 2u);
    // With the path free again, the same event is stored and uploaded without being logged a
    // second time.
    Files::Delete(folder);
    StepSeconds(1);
    EXPECT_THAT(production.Batches().back(), ElementsAre("clientError"));
    EXPECT_EQ(production.Received("/collect/v5/app").size(), 3u);
}

TEST_F(AnalyticsClient, APauseAndTheQuitStoreTheEventsOfTheirFrameAtOnce)
{
    RunInOwnProcess([this] {
        Start();
        client->LogEvent(ClientErrorEvent("before the pause"));
        Engine::SetPaused(true);
        // No frame has passed since the event was logged, so the pause itself must have written
        // it. While paused, each event is written as it is logged, since no frame can be counted
        // on.
        EXPECT_THAT(StoredEvents(), testing::HasSubstr("before the pause"));
        client->LogEvent(ClientErrorEvent("while paused"));
        EXPECT_THAT(StoredEvents(), testing::HasSubstr("while paused"));
        Engine::SetPaused(false);
        client->LogEvent(ClientErrorEvent("before the quit"));
        Engine::Shutdown();
    });
    // Read after the process has ended, so the text can only come from what the shutdown wrote.
    EXPECT_THAT(StoredEvents(), testing::HasSubstr("before the quit"));
}

TEST_F(AnalyticsClient, AGlobalParameterTheDefinitionsLackStopsTheRecord)
{
    Start();
    // Registering the name succeeds. The exception comes with the next event, when a global state
    // containing the parameter has to be written against its definition.
    client->Register(New<StatefulParameter>("Unlisted", "", [] { return 3; }));
    EXPECT_THAT([&] { client->LogEvent(ClientErrorEvent("Oops")); },
                testing::ThrowsMessage<Error>("The event definition globalState does not list the parameter Unlisted"));
}

TEST_F(AnalyticsClient, TwoEventClassesMayNotShareAName)
{
    struct Impostor
    {
        RequiredParam<bool> coldBooted;
    };
    // The clash with the client's own gameStarted event is not noticed here but when the
    // definitions of all events are written together.
    TypeRegistry::Global().Game().Add<Impostor>("Test.Impostor").Attributes(EventAttribute{"gameStarted"});
    EXPECT_THROW((void)client->WriteEventDefinitions(), Error);
}

} // namespace
} // namespace fizzmere::analytics
