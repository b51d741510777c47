/*
 * Checks how analytics events and counts are stored and sent, against two loopback collectors that
 * take the place of the main address and the one used when it fails. Events are appended as text
 * to pool files in the persistent folder; an upload reads the pools, sends their events in batches
 * and removes what was accepted. Events flagged for unregistered devices and event counts are
 * stored and sent separately from these. Restart makes a new CollectorEnvironment over the same
 * folders, which is how the tests imitate a new start of the application.
 */
#include "analytics/counts/EventCountLogger.h"
#include "analytics/upload/CollectorEnvironment.h"
#include "analytics/upload/EventsStore.h"
#include "analytics/upload/UnregisteredDeviceEventsUploader.h"
#include "core/json/JsonText.h"
#include "engine/EngineLog.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/install/InstallId.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackCollector.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::analytics {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class AnalyticsUpload : public EngineTest
{
protected:
    AnalyticsUpload()
    {
        // The id has to be there before the environment is made. Tests of a device without one
        // delete it again.
        installId->Set("id");
        Restart();
    }

    // Files stay and state in memory goes. The application data is passed as it is at this moment,
    // so a test changes the version first and calls this afterwards.
    void Restart()
    {
        environment = New<CollectorEnvironment>(CollectorEnvironment::Kind::Production, application, installId);
    }
    // The name is put into the JSON without escaping, so it must contain no quotes: "a" is stored
    // as {"eventName":"a"}.
    void Store(const std::string& name)
    {
        RunToEnd(environment->DoStoreEvent(R"({"eventName":")" + name + R"("})", false));
    }
    void Upload() { RunToEnd(environment->UploadEvents()); }
    void Count(std::string_view name) { environment->Counts().LogEvent("hash", name, Clock::UtcNow()); }

    // Looks at the main collector only; packages that went to the other one are not in the result.
    std::vector<Ref<JsonMap>> CountPackages() const
    {
        std::vector<Ref<JsonMap>> packages;
        for (const LoopbackServer::Request& request : main.Received("/count/v1/app"))
            packages.push_back(ParseJsonMap(request.body));
        return packages;
    }

    LoopbackCollector main{"ANALYTICS_URL"};
    LoopbackCollector other{"ANALYTICS_EU_URL"};
    const std::filesystem::path folder = Folders::Persistent() / "VelmoraAnalytics/production/PersistedEvents";
    ApplicationData application{.appId = "app", .versionName = "1.2", .versionCode = 34};
    Ref<runtime::InstallId> installId =
        New<runtime::InstallId>(runtime::SignedRecord<runtime::PersistedInstallId>("Test", "Id"));
    Ref<CollectorEnvironment> environment;
};

TEST_F(AnalyticsUpload, PoolsFillUpInOneTickAndTheOldestGo)
{
    EventsStore store(folder, 2);
    // A comma follows each event, so this one fills 16000 bytes. The pool still accepts "b" and
    // its comma, reaching 16002, so the size is checked before an event is added and not after.
    store.AddEvent(std::string(15999, 'a'));
    store.AddEvent("b");
    // Opens the second pool and brings it to 16001 bytes, just enough to make it refuse the next
    // event.
    store.AddEvent(std::string(16000, 'c'));
    ASSERT_THAT(Files::List(folder), SizeIs(2));
    EXPECT_EQ(Files::Size(Files::List(folder)[0]), 16002);

    // Needs a third pool where two are allowed, so the oldest is deleted and the pools with c and
    // d remain.
    store.AddEvent("d");
    ASSERT_THAT(Files::List(folder), SizeIs(2));
    EXPECT_EQ(Files::ReadBytes(Files::List(folder)[1]), "d,");
}

TEST_F(AnalyticsUpload, APoolPushedOutWhileItIsSentStaysGone)
{
    EventsStore store(folder, 2);
    store.AddEvent(std::string(16001, 'a'));
    // Locks the pool as an upload would while its request is under way.
    const std::optional<EventsPool> sent = store.LockNextReadableEventsPool();
    ASSERT_TRUE(sent);
    store.AddEvent("b");
    store.AddEvent(std::string(16001, 'c'));
    // The pool that begins with b is full after c, so d opens a third one and pushes out the
    // oldest, although that is locked.
    store.AddEvent("d");
    ASSERT_FALSE(Files::Exists(sent->file));

    // What an upload does at its end. For a pool that is already gone this must neither bring it
    // back nor remove another one.
    store.UnlockPool(*sent);
    store.RemovePool(*sent);
    std::vector<std::string> offered;
    // Each call locks the pool it returns, so the loop comes to its end once no unlocked pool is
    // left.
    while (const std::optional<EventsPool> pool = store.LockNextReadableEventsPool())
        offered.push_back(Files::ReadBytes(pool->file).substr(0, 1));
    EXPECT_THAT(offered, ElementsAre("b", "d"));
}

TEST_F(AnalyticsUpload, APoolThatCannotBeMadeTakesNoPlace)
{
    EventsStore store(folder, 2);
    Files::DeleteFolder(folder, true);
    // A plain file at the folder's path makes it impossible to create a pool in it.
    Files::Write(folder, "in the way");
    EXPECT_THROW(store.AddEvent("a"), StorageError);
    // The failed attempt must leave no entry behind, or an upload would be offered a pool without
    // a file.
    EXPECT_FALSE(store.LockNextReadableEventsPool());
}

TEST_F(AnalyticsUpload, ATornPoolSpoilsNothingElse)
{
    // Both files end in the middle of an event, as after a crash while writing. The first holds
    // nothing else; the second has one whole event, which must still be sent.
    Files::Write(folder / "1.rawevents", R"({"eventName":"to)");
    Files::Write(folder / "2.rawevents", R"({"eventName":"whole"},{"eventName":"to)");
    Restart();
    Store("next");
    Upload();
    EXPECT_THAT(main.Batches(), ElementsAre(ElementsAre("whole", "next")));
    EXPECT_THAT(Files::List(folder), IsEmpty());
}

TEST_F(AnalyticsUpload, ADamagedPoolIsSetAsideWithAWarningAndItsSoundEventsAreSent)
{
    // The first name contains a comma and a brace, so events cannot be split at those characters
    // without regard to strings. The second event has the byte 0xFF, which is invalid in UTF-8;
    // the escape ends before N, as that is no hexadecimal digit.
    Files::Write(folder / "1.rawevents", "{\"eventName\":\"a,}\"},{\"event\xffName\":1},{\"eventName\":\"b\"},");
    std::vector<std::string> warnings;
    EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) {
        if (entry.kind == EngineLogKind::Warning)
            warnings.push_back(entry.message);
    });
    Restart();
    Upload();
    EXPECT_THAT(main.Batches(), ElementsAre(ElementsAre("a,}", "b")));
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("are damaged: 1 cannot be read")));
    // A damaged pool is renamed and kept, while its sound events are sent only once.
    EXPECT_THAT(Files::List(folder), ElementsAre(folder / "1.rawevents.damaged-1"));
}

TEST_F(AnalyticsUpload, StorageFailuresCostAtMostTheEvent)
{
    Store("lost");
    // Removes the folder behind the environment's back. The upload has to cope with the lost file,
    // and the next event has to create the folder again.
    Files::DeleteFolder(folder, true);
    Upload();
    Store("kept");
    Upload();
    EXPECT_THAT(main.Batches(), ElementsAre(ElementsAre("kept")));

    Files::DeleteFolder(folder, true);
    Files::Write(folder, "in the way");
    // Storing cannot succeed here; the call just has to end without an exception.
    Store("dropped");
}

TEST_F(AnalyticsUpload, StoringTriesAgainAfterAnyStorageFaultUntilTheTenthTry)
{
    Files::DeleteFolder(folder, true);
    Files::Write(folder, "in the way");
    // Stepped by hand, so the test decides how many tries happen before the obstacle is removed.
    const auto storing = New<Fiber>(environment->DoStoreEvent(R"({"eventName":"late"})", false), FiberBucket::Manual);
    // Five steps do not use up the ten tries, so the fiber is still waiting to try again when the
    // path becomes free.
    for (int frame = 0; frame < 5; ++frame)
        storing->Step();
    ASSERT_FALSE(storing->IsTerminated());
    Files::Delete(folder);
    while (!storing->IsTerminated())
        storing->Step();
    Upload();
    EXPECT_THAT(main.Batches(), ElementsAre(ElementsAre("late")));

    const auto log = New<RecordingLog>();
    Files::DeleteFolder(folder, true);
    Files::Write(folder, "in the way");
    // Here the obstacle stays, so every try fails and the event is given up with a message.
    Store("lost");
    EXPECT_THAT(log->text, HasSubstr("An event could not be stored in 10 tries, and is lost"));
}

TEST_F(AnalyticsUpload, TroubleFailsOverAndARejectedPoolWaitsForARestart)
{
    // An error code of -1000 and a code that is no number both count as trouble: the first upload
    // fails at the main collector and the second goes to the other. ResetCollectors returns to the
    // main one for the next round.
    for (const char* answer : {R"({"rc":-1000})", R"({"rc":"ok"})"})
    {
        main.Answer(answer);
        Store("a");
        Upload();
        Upload();
        environment->ResetCollectors();
    }
    EXPECT_THAT(other.Batches(), ElementsAre(ElementsAre("a"), ElementsAre("a")));

    // This code rejects the pool without a change of collector. Main has two batches from the loop
    // and gets b as its third; the second upload sends nothing, and only after a restart does b
    // arrive again as the fourth.
    main.Answer(R"({"rc":-5})");
    Store("b");
    Upload();
    Upload();
    EXPECT_THAT(main.Batches(), SizeIs(3));
    Restart();
    Upload();
    EXPECT_THAT(main.Batches().at(3), ElementsAre("b"));
}

TEST_F(AnalyticsUpload, EventsQueuedWhileNoCollectorIsSetKeepNoObjectPerPool)
{
    const auto offline = New<CollectorEnvironment>(CollectorEnvironment::Kind::Staging, application, installId);
    const auto storeAndTryToSend = [&](int pools) {
        for (int pool = 0; pool < pools; ++pool)
        {
            // A name of 16000 characters makes each event fill a pool alone, so one file is
            // created per round.
            RunToEnd(offline->DoStoreEvent(fmt::format(R"({{"eventName":"{}"}})", std::string(16000, 'a')), false));
            RunToEnd(offline->UploadEvents());
        }
    };
    // The first rounds create whatever is made once and kept, so that it is not counted as growth.
    storeAndTryToSend(2);
    const std::int64_t before = Object::LiveCount();
    storeAndTryToSend(20);
    EXPECT_EQ(Object::LiveCount(), before);
    // The 2 pools of the first call and the 20 of the second are all still waiting on disk.
    EXPECT_THAT(Files::List(Folders::Persistent() / "VelmoraAnalytics/staging/PersistedEvents"), SizeIs(22));
}

TEST_F(AnalyticsUpload, AnEventLoggedDuringAnUploadSurvivesIt)
{
    Store("a");
    const auto upload = New<Fiber>(environment->UploadEvents());
    // Stored before the upload has ended. It must go out as a second batch of the same upload and
    // not be deleted along with a.
    Store("b");
    ASSERT_TRUE(StepUntil([&] { return upload->IsTerminated(); }));
    EXPECT_THAT(main.Batches(), ElementsAre(ElementsAre("a"), ElementsAre("b")));
}

TEST_F(AnalyticsUpload, AnOfflineDeviceKeepsOnlyItsNewestUnregisteredEvents)
{
    installId->Delete();
    const auto storeFlagged = [&](int from, int to) {
        for (int number = from; number < to; ++number)
            RunToEnd(environment->DoStoreEvent(fmt::format(R"({{"eventName":"e{}"}})", number), true));
    };
    const auto names = [](int from, int to) {
        std::vector<std::string> list;
        for (int number = from; number < to; ++number)
            list.push_back(fmt::format("e{}", number));
        return list;
    };
    constexpr int Kept = UnregisteredDeviceEventsUploader::MaxStoredEvents;
    // Five more than the store holds, so e0 to e4 drop out and the batch begins with e5.
    storeFlagged(0, Kept + 5);
    Restart();
    Upload();
    ASSERT_THAT(main.Batches(), SizeIs(1));
    EXPECT_EQ(main.Batches()[0], names(5, Kept + 5));

    // Events that push sent ones out while the request is under way are neither lost nor sent twice.
    storeFlagged(0, Kept);
    const auto upload = New<Fiber>(environment->UploadEvents());
    // Pushes e0 to e2 out of the store while they are being sent. Removing the first Kept entries
    // after the answer would then also take the three new events, so removal has to go by which
    // events were sent.
    storeFlagged(Kept, Kept + 3);
    ASSERT_TRUE(StepUntil([&] { return upload->IsTerminated(); }));
    Restart();
    Upload();
    ASSERT_THAT(main.Batches(), SizeIs(3));
    EXPECT_EQ(main.Batches()[1], names(0, Kept));
    EXPECT_EQ(main.Batches()[2], names(Kept, Kept + 3));
}

TEST_F(AnalyticsUpload, CountsGatherWhileAPackageIsInFlight)
{
    for (int i = 0; i < 3; ++i)
        Count("levelStarted");
    StepSeconds(1);
    std::vector<int> counts;
    for (const Ref<JsonMap>& package : CountPackages())
        counts.push_back(package->GetList("eventCounts")->GetMap(0)->GetInt("eventCount"));
    // The first count leaves at once in a package of its own; the other two gather until it is
    // answered and go together as 2.
    EXPECT_THAT(counts, ElementsAre(1, 2));
}

TEST_F(AnalyticsUpload, CountsExpireAfterThirtyDaysAndKeepTheirVersionsApart)
{
    // Without an id the counts are kept on the device instead of being sent, which lets them age.
    installId->Delete();
    Count("31 days old");
    Time::Skip(86400);
    Count("30 days old");
    // Version 1.2 with code 34 and version 1.23 with code 4 both read 1.234 when joined without a
    // separator. Counts of the same event and day must still stay apart.
    application.versionName = "1.23";
    application.versionCode = 4;
    Restart();
    Count("30 days old");

    // Now the first count is 31 days old and expires, while those of 2026-01-16 are exactly 30
    // days old on 2026-02-15 and are still sent.
    Time::Skip(30 * 86400);
    installId->Set("id");
    Restart();
    Count("new");
    StepSeconds(1);
    std::vector<std::string> sent;
    for (const Ref<JsonMap>& package : CountPackages())
        sent.push_back(package->GetString("eventDate") + " " + package->GetString("versionName"));
    EXPECT_THAT(sent, ElementsAre("2026-01-16 1.2", "2026-01-16 1.23", "2026-02-15 1.23"));
}

TEST_F(AnalyticsUpload, ACountPackageFailsOverWhenTheCollectorItselfAnswersWithAConnectionError)
{
    main.Answer(R"({"rc":-10000})");
    Count("levelStarted");
    StepSeconds(1);
    Count("levelStarted");
    StepSeconds(1);
    // Main is asked once. The first count then goes to the other collector, and the second goes
    // there directly.
    EXPECT_THAT(main.Received("/count/v1/app"), SizeIs(1));
    EXPECT_THAT(other.Received("/count/v1/app"), SizeIs(2));
}

} // namespace
} // namespace fizzmere::analytics
