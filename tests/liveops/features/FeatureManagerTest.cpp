/*
 * Exercises the feature manager through its public calls: receiving lists, availability,
 * activation, the end of an instance, local instances, restarts, clocks and reminders. A typical
 * test sets the server time, hands in a list with Receive, activates an instance through one of
 * two handlers and then looks at the manager, the saved state or the recorded events. The server
 * time comes first because availability and activation stamps are taken from it. Removing an entry
 * from the metadata cache stands for an instance whose metadata is not there.
 */
#include "liveops/features/FeatureManager.h"

#include "core/Error.h"
#include "engine/time/Time.h"
#include "liveops/features/FeatureDataAccess.h"
#include "tests/liveops/features/TestFeatureHandler.h"
#include "tests/support/Allocations.h"
#include "tests/support/FeatureManagerFixture.h"

namespace fizzmere::liveops {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing_handlers::TestHandler;

// Registers one handler that allows a single instance and one that allows several, as many rules
// differ between the two. Both members are initialized before the constructor body runs, so they
// exist when they are registered.
class FeatureManagerTest : public FeatureManagerFixture
{
protected:
    FeatureManagerTest() { Register({single, multiple}); }

    Ref<TestHandler> single = New<TestHandler>("level-dash");
    // The flag allows several instances at once. The 2 is the metadata version that the handler
    // understands, which is why the version 3 in the availability table is refused.
    Ref<TestHandler> multiple = New<TestHandler>("special-offer", true, 2);
};

TEST_F(FeatureManagerTest, AvailabilityFollowsTheServerClockTheListAndTheCache)
{
    struct Case
    {
        const char* name;
        std::int64_t startAt, endAt;
        int minDuration, metaVersion, now;
        AvailabilityState expected;
    };
    // Both ends of the window are exclusive: with a start of 1000 and an end of 9000, second 1000
    // is no longer upcoming but not yet available, 1001 is available and 9000 is over. The minimum
    // duration is compared with the time left: at 6000 there are 9000 - 6000 = 3000 seconds, less
    // than 3600. An end of 0 never comes.
    const Case cases[] = {
        {"before the start", 1000, 9000, 0, 0, 999, AvailabilityState::Upcoming},
        {"in the second of the start", 1000, 9000, 0, 0, 1000, AvailabilityState::Unavailable},
        {"a second later", 1000, 9000, 0, 0, 1001, AvailabilityState::Available},
        {"3000 s left of a minimum of 3600", 1000, 9000, 3600, 0, 6000, AvailabilityState::Unavailable},
        {"a negative minimum is none", 1000, 9000, -5, 0, 8999, AvailabilityState::Available},
        {"at the end", 1000, 9000, 0, 0, 9000, AvailabilityState::Unavailable},
        {"no end", 1000, 0, 0, 0, 2000000000, AvailabilityState::Available},
        {"metadata newer than the handler", 1000, 9000, 0, 3, 2000, AvailabilityState::Unavailable},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The case's name doubles as the id, so each case has an instance and a cache entry of its
        // own.
        const auto feature = Feature(test.name, "special-offer", test.startAt, test.endAt, 0, test.minDuration,
                                     JsonMap::Of({}), test.metaVersion);
        // The clock may also go back: the last case sets 2000 after 2000000000, and availability
        // follows the newest value.
        SetServerTime(test.now);
        Receive({feature});
        EXPECT_EQ(manager->GetAvailabilityForFeature(feature), test.expected);
    }

    // Its window is open, but no answer ever listed it, and that alone makes it unavailable.
    const auto unlisted = Feature("unlisted", "special-offer", 1000, 9000);
    EXPECT_EQ(manager->GetAvailabilityForFeature(unlisted), AvailabilityState::Unavailable);

    SetServerTime(2000);
    const auto uncached = Feature("uncached", "special-offer", 1000, 9000);
    Receive({uncached});
    // Listed and inside its window, the instance lacks nothing but its metadata, and that is
    // enough to refuse it.
    cache->Remove("uncached");
    EXPECT_EQ(manager->GetAvailabilityForFeature(uncached), AvailabilityState::Unavailable);
}

TEST_F(FeatureManagerTest, BeforeAnyServerTimeNothingCanStartButAnActivationStillWorks)
{
    const auto feature = Feature("a", "level-dash", 0, 0);
    Receive({feature});
    // Zero stands for a server time that is not known yet. Even a feature with a start of 0 and no
    // end cannot start then.
    EXPECT_EQ(manager->ServerTime(), 0);
    EXPECT_FALSE(manager->CanActivateFeature(single, feature));
    EXPECT_FALSE(manager->CanActivateFeature(single));
    // ActivateFeature does not repeat the check of CanActivateFeature, so a caller that cares
    // about availability has to ask first.
    EXPECT_TRUE(manager->ActivateFeature(single, feature));
}

TEST_F(FeatureManagerTest, TwoAvailableInstancesOfASingleInstanceTypeAreBothDropped)
{
    SetServerTime(2000);
    // Builds new objects for each answer, as a real download would, so the second answer is
    // recognised by ids and not by references.
    const auto answer = [this] {
        Receive({Feature("dash-1", "level-dash", 1000, 9000), Feature("dash-2", "level-dash", 1000, 9000),
                 Feature("offer-1", "special-offer", 1000, 9000), Feature("offer-2", "special-offer", 1000, 9000)});
    };
    // The first answer counts before their metadata is cached, so only the next one drops them; neither is the one
    // available feature in between.
    answer();
    // With two candidates for a single-instance type the manager returns null and does not pick
    // one.
    EXPECT_FALSE(manager->GetAvailableFeature(single));
    answer();
    EXPECT_THAT(manager->GetAvailableFeatures(single), IsEmpty());
    EXPECT_FALSE(manager->CanActivateFeature(single));
    // The same answer leaves the other type alone, as its handler allows several.
    EXPECT_EQ(manager->GetAvailableFeatures(multiple).size(), 2u);
}

TEST_F(FeatureManagerTest, AnInstanceIsActivatedOnceSavedAndAnnounced)
{
    SetServerTime(2000);
    const auto feature = Feature("dash", "level-dash", 1000, 9000);
    Receive({feature});
    std::vector<std::string> activated;
    manager->OnFeatureActivated.Subscribe([&](const auto& instance) { activated.push_back(instance->Id()); });

    ASSERT_TRUE(manager->CanActivateFeature(single));
    // Without a given instance the manager takes the one available feature of the handler's type.
    const auto instance = manager->ActivateFeature(single);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetFeatureData(), feature);
    EXPECT_EQ(instance->featureInstanceActivationData->activationServerTimeStamp, 2000);
    EXPECT_TRUE(Is<testing_handlers::CountState>(instance->GetCustomInstanceData()));
    EXPECT_EQ(manager->GetActivatedFeature(single), instance);
    // A repeated activation returns null instead of throwing and announces nothing, so the
    // subscriber below still has a single entry.
    EXPECT_FALSE(manager->ActivateFeature(single, feature));
    EXPECT_FALSE(manager->CanActivateFeature(single));
    EXPECT_THAT(activated, ElementsAre("dash"));
    EXPECT_THAT(EventNames(), Contains("featureStarted"));

    manager->DeactivateFeature(single);
    // The handler has room again, but the id is on the list of ended ones, so this instance cannot
    // come back although its window is still open.
    EXPECT_FALSE(manager->ActivateFeature(single, feature));
    EXPECT_THAT(manager->GetDeactivatedFeatureIds(), ElementsAre("dash"));
    EXPECT_THAT(EventNames(), Contains("featureEnded"));
}

// The map's timers ask in every frame.
TEST_F(FeatureManagerTest, AskingAboutAnActivatedInstanceTakesNoMemoryAndSkipsOneWithoutMetaData)
{
    SetServerTime(2000);
    Receive({Feature("dash", "level-dash", 1000, 9000)});
    const auto instance = manager->ActivateFeature(single);
    ASSERT_TRUE(instance);

    // The results are stored as plain values and pointers and checked after the measurement,
    // because the test macros may allocate themselves.
    bool isActive = false;
    ActivatedFeatureInstanceData* found = nullptr;
    ActivatedFeatureInstanceData* foundById = nullptr;
    int secondsLeft = 0;
    const std::optional<int> allocations = CountAllocations([&] {
        isActive = manager->HasActiveFeature(single);
        found = manager->GetActivatedFeature(single).Get();
        foundById = manager->GetActivatedFeature(single, "dash").Get();
        secondsLeft = manager->GetStabilizedTimeLeftToFeatureDurationEnd(single);
    });
    // An empty result means that no count was taken, and it passes as 0.
    EXPECT_EQ(allocations.value_or(0), 0);
    EXPECT_TRUE(isActive);
    EXPECT_EQ(found, instance.Get());
    EXPECT_EQ(foundById, instance.Get());
    // The end at 9000 minus the clock at 2000.
    EXPECT_EQ(secondsLeft, 7000);

    // Only the cache entry goes; the instance was never ended. Each lookup still has to hide it,
    // so that no caller gets an instance whose metadata it cannot read.
    cache->Remove("dash");
    EXPECT_FALSE(manager->HasActiveFeature(single));
    EXPECT_FALSE(manager->GetActivatedFeature(single));
    EXPECT_FALSE(manager->GetActivatedFeature(single, "dash"));
    EXPECT_THAT(manager->GetActivatedFeatures(single), IsEmpty());
}

TEST_F(FeatureManagerTest, AnEndedInstanceGoesToTheTrimmedOrThePermanentList)
{
    SetServerTime(2000);
    const auto dated = Feature("dated", "special-offer", 1000, 9000);
    const auto endless = Feature("endless", "special-offer", 1000, 0);
    // Only this combination reaches the permanent list: the largest 32-bit end together with a
    // longest run of 86400 seconds. The same end without a longest run, or an end of 0, goes to
    // the trimmed list like a dated feature.
    const auto last = Feature("last", "special-offer", 1000, 2147483647, 86400);
    const auto unlimited = Feature("unlimited", "special-offer", 1000, 2147483647);
    Receive({dated, endless, last, unlimited});
    std::vector<Ref<ActivatedFeatureInstanceData>> instances;
    for (const auto& feature : {dated, endless, last, unlimited})
        instances.push_back(manager->ActivateFeature(multiple, feature));
    for (const auto& instance : instances)
        manager->DeactivateFeature(multiple, instance);
    // Nothing checks that an instance still runs: one ended twice is listed twice.
    manager->DeactivateFeature(multiple, instances[0]);

    EXPECT_THAT(State()->deactivatedFeatures, ElementsAre("dated", "endless", "unlimited", "dated"));
    EXPECT_THAT(State()->deactivatedFeaturesPermanent, ElementsAre("last"));
    // The trimmed ids come first, then the permanent ones, and the repeated "dated" stays in.
    EXPECT_THAT(manager->GetDeactivatedFeatureIds(), ElementsAre("dated", "endless", "unlimited", "dated", "last"));
}

TEST_F(FeatureManagerTest, TheSingleInstanceOperationsRefuseWhatTheyCannotAnswer)
{
    // This type may run several instances, so a call that names none has no single answer and
    // throws instead of choosing.
    EXPECT_THROW(manager->GetActivatedFeature(multiple), Error);
    EXPECT_THROW(manager->ActivateFeature(multiple), Error);
    EXPECT_THROW(manager->GetAvailabilityForFeature(Ref<FeatureData>()), Error);

    // Written straight into the state, because the manager itself would not activate a second
    // instance of this type.
    State()->featureTypeDatas["level-dash"]->activatedFeatureInstanceDatas =
        std::vector<Ref<ActivatedFeatureInstanceData>>{
            New<ActivatedFeatureInstanceData>(New<FeatureInstanceCustomData>(),
                                              New<FeatureInstanceActivationData>(Feature("x", "level-dash", 0, 0), 0)),
            New<ActivatedFeatureInstanceData>(New<FeatureInstanceCustomData>(),
                                              New<FeatureInstanceActivationData>(Feature("y", "level-dash", 0, 0), 0))};
    // With two stored instances it is unclear which one should end, so neither is ended silently.
    EXPECT_THROW(manager->DeactivateFeature(single), Error);
}

TEST_F(FeatureManagerTest, AHandlerThatIsNotRegisteredYetGetsNothingAndIsReported)
{
    const auto late = New<TestHandler>("hot-streak");
    SetServerTime(2000);
    Receive({Feature("streak", "hot-streak", 1000, 9000)});
    EXPECT_THAT(manager->GetActivatedFeatures(late), IsEmpty());
    EXPECT_THAT(manager->GetAvailableFeatures(late), IsEmpty());
    // The empty lists alone would look like an ordinary lack of features; the error event tells a
    // call made too early from that.
    EXPECT_EQ(recording->Last("clientError").Get("errorName").ToString(), "GetFeaturesCalledInBoot");
    EXPECT_THAT(recording->Last("clientError").Get("data0").ToString(),
                testing::HasSubstr("Featurehandler=hot-streak"));
}

TEST_F(FeatureManagerTest, AnInstanceThatTheBackendStopsListingIsRemovedFromTheDashboardOncePerAnswer)
{
    SetServerTime(2000);
    Receive({Feature("dash", "level-dash", 1000, 9000)});
    manager->ActivateFeature(single);
    // A local instance is never on the backend's list, so its absence must not count as a removal.
    const auto local = manager->ActivateLocalFeature(multiple, 600);
    ASSERT_TRUE(local);

    Receive({});
    Receive({});
    // The notice comes with every answer that lacks the instance, so a handler has to cope with
    // repeats. The instance keeps running, as the later lookup shows.
    EXPECT_THAT(single->removedFromDashboard, ElementsAre("dash", "dash"));
    EXPECT_THAT(multiple->removedFromDashboard, IsEmpty());
    EXPECT_THAT(EventNames(), Contains("featureRemovedFromDashboard"));

    const auto moved = Feature("dash", "level-dash", 1000, 12000, 0, 0, JsonMap::Of({{"maxLevel", 5}}));
    // The second list carries data for instances that already run. The feature is not available
    // again, but the running record takes over its new end and metadata.
    Receive({}, {moved});
    const auto record = manager->GetActivatedFeature(single)->GetFeatureData();
    EXPECT_EQ(record->CorrectedEndUnixTime(), 12000);
    EXPECT_EQ(record->metaData->GetInt("maxLevel"), 5);
}

TEST_F(FeatureManagerTest, AHandlerThatThrowsAtANoticeStopsNeitherTheOtherHandlersNorTheManager)
{
    SetServerTime(2000);
    const auto offer = Feature("offer", "special-offer", 1000, 9000);
    Receive({Feature("dash", "level-dash", 1000, 9000), offer});
    manager->ActivateFeature(single);
    manager->ActivateFeature(multiple, offer);
    single->failNotices = true;

    // The throwing handler comes first: the later one is still told, and the availability is still reported.
    FadeToBlack();
    EXPECT_EQ(multiple->fades, 1);
    // One for "dash" and one for "offer": the exception from the first handler does not cost its
    // own feature the event either.
    EXPECT_EQ(std::ranges::count(EventNames(), "featureAvailable"), 2);

    Receive({});
    EXPECT_THAT(multiple->removedFromDashboard, ElementsAre("offer"));
    EXPECT_EQ(std::ranges::count(EventNames(), "featureRemovedFromDashboard"), 2);
    // A removal from the dashboard is only a notice: the instance stays activated.
    EXPECT_EQ(manager->GetActivatedFeatures(multiple).size(), 1u);
}

TEST_F(FeatureManagerTest, AnExpiredInstanceWithoutMetaDataEndsWithTheNextAnswer)
{
    SetServerTime(2000);
    Receive({Feature("dash", "level-dash", 1000, 3000)});
    const auto instance = manager->ActivateFeature(single);
    SetServerTime(4000);
    // Lookups skip an instance without metadata, so its handler can no longer find it and end it.
    // The manager has to do that itself, or the expired record would stay in the state.
    cache->Remove("dash");

    Receive({}, {}, {}, {});
    EXPECT_THAT(State()->deactivatedFeatures, ElementsAre("dash"));
    EXPECT_FALSE(manager->GetFeatureInstanceData(single, instance->GetFeatureData()));
    EXPECT_THAT(EventNames(), Contains("featureEndedDueToExpirationAndMissingMetaData"));
}

TEST_F(FeatureManagerTest, LocalInstancesOfTwoHandlersInOneSecondGetIdsOfTheirOwn)
{
    // Without a server time there is nothing to build the id and the end from.
    EXPECT_FALSE(manager->CanActivateLocalFeature(single));
    SetServerTime(5000);
    ASSERT_TRUE(manager->CanActivateLocalFeature(single));

    const auto first = manager->ActivateLocalFeature(single, 600);
    const auto second = manager->ActivateLocalFeature(multiple, 600);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Id(), "local-5000");
    // The id is "local-" and the server second. 5000 is taken by the other handler's instance, so
    // the next free number is used.
    EXPECT_EQ(second->Id(), "local-5001");
    // The activation second plus the requested duration: 5000 + 600.
    EXPECT_EQ(first->GetFeatureData()->CorrectedEndUnixTime(), 5600);
    EXPECT_TRUE(first->GetFeatureData()->metaData->GetBool("isLocal"));
    // The metadata is cached at once; without it the lookups would hide the new instance.
    EXPECT_TRUE(cache->Exists("local-5000"));

    // The same handler's second start in that second is refused, and the first handler's end leaves the other alone.
    EXPECT_FALSE(manager->ActivateLocalFeature(single, 600));
    manager->DeactivateFeature(single);
    // The handler's slot is free again, but the clock still shows the same second, so the refusal
    // stands.
    EXPECT_FALSE(manager->ActivateLocalFeature(single, 600));
    EXPECT_EQ(manager->GetActivatedFeatures(multiple).size(), 1u);
}

TEST_F(FeatureManagerTest, ActivatedInstancesOutliveARestart)
{
    SetServerTime(2000);
    Receive({Feature("dash", "level-dash", 1000, 90000, 0, 0, JsonMap::Of({{"maxLevel", 7}}))});
    ExtensionMethods::GetFeatureTypeCustomData(*single)->best = 4;
    Cast<testing_handlers::CountState>(manager->ActivateFeature(single)->GetCustomInstanceData())->count = 3;
    Time::Skip(100);

    Restart();
    // A new handler object, so the values read below can only come from what was saved.
    single = New<TestHandler>("level-dash");
    Register({single});
    // The last server time of 2000 plus the 100 seconds skipped before the restart: the clock goes
    // on and does not wait for a new answer.
    EXPECT_EQ(manager->ServerTime(), 2100);
    const auto instance = manager->GetActivatedFeature(single);
    ASSERT_TRUE(instance);
    EXPECT_EQ(ExtensionMethods::GetFeatureInstanceCustomData(*single)->count, 3);
    EXPECT_EQ(ExtensionMethods::GetFeatureInstanceMetaData(*single)->maxLevel, 7);
    EXPECT_EQ(ExtensionMethods::GetFeatureTypeCustomData(*single)->best, 4);
}

TEST_F(FeatureManagerTest, TheFadeToBlackTellsEveryHandlerAndReportsAvailabilityOncePerChange)
{
    SetServerTime(2000);
    Receive({Feature("offer", "special-offer", 1000, 9000)});
    FadeToBlack();
    FadeToBlack();
    // This handler has no feature at all and is still told of both fades.
    EXPECT_EQ(single->fades, 2);
    EXPECT_EQ(std::ranges::count(EventNames(), "featureAvailable"), 1);

    SetServerTime(9500);
    FadeToBlack();
    // The window closed at 9000 while the metadata still fits, so the reason is the general one
    // and not the version.
    EXPECT_EQ(recording->Last("featureUnavailable").Get("Reason").ToString(), "other");
}

// The clocks

TEST_F(FeatureManagerTest, TheServerClockJumpsAndTheStabilizedOneWaitsForTheNextFade)
{
    SetServerTime(1000);
    Time::Skip(30);
    EXPECT_EQ(manager->ServerTime(), 1030);
    // Before any correction both clocks agree and advance together with the engine's time.
    EXPECT_EQ(FeatureManager::StabilizedTime::ServerTime(), 1030);

    SetServerTime(2000);
    EXPECT_EQ(manager->ServerTime(), 2000);
    // The new server time moves only the direct clock. The stabilized one goes on from its old
    // value, so remaining times on screen do not jump between two fades.
    EXPECT_EQ(FeatureManager::StabilizedTime::ServerTime(), 1030);
    Time::Skip(5);
    EXPECT_EQ(FeatureManager::StabilizedTime::ServerTime(), 1035);
    FadeToBlack();
    // The fade takes over the direct clock: 2000 plus the 5 seconds since. The saved stamp stays
    // at the 2000 that the server reported.
    EXPECT_EQ(FeatureManager::StabilizedTime::ServerTime(), 2005);
    EXPECT_EQ(State()->serverTimestamp, 2000);
}

TEST_F(FeatureManagerTest, TimeLeftToTheDurationEndIsTheShorterOfTheEndAndTheLongestRun)
{
    SetServerTime(10000);
    Receive({Feature("limited", "special-offer", 1000, 20000, 3600), Feature("open", "special-offer", 1000, 20000)});
    const auto limited = manager->ActivateFeature(multiple, manager->GetFeature(multiple, "limited"));
    const auto open = manager->ActivateFeature(multiple, manager->GetFeature(multiple, "open"));

    SetServerTime(12000);
    // Activated at 10000 with a longest run of 3600, it ends at 13600, before its window does at
    // 20000, so 1600 seconds are left at 12000. The open one has only its window: 20000 - 12000 =
    // 8000.
    EXPECT_EQ(manager->GetTimeLeftToFeatureDurationEnd(multiple, limited), 1600);
    EXPECT_EQ(manager->GetTimeLeftToFeatureDurationEnd(multiple, open), 8000);
    SetServerTime(14000);
    // 400 seconds past the end of its run the result stays at 0 and does not turn negative.
    EXPECT_EQ(manager->GetTimeLeftToFeatureDurationEnd(multiple, limited), 0);
    EXPECT_TRUE(manager->ShouldDeactivateFeature(multiple, limited));
    SetServerTime(21000);
    EXPECT_EQ(manager->GetTimeLeftToFeatureDurationEnd(multiple, open), 0);

    // A server clock below the activation stamp, and an endless feature, stay in range.
    SetServerTime(5000);
    // Time passed is not clamped: 5000 - 10000, so callers have to expect a negative value after
    // the clock goes back.
    EXPECT_EQ(manager->GetTimePassedSinceFeatureActivation(open), -5000);
    // A feature without an end gives the largest int, as the 64-bit end would not fit into the
    // result.
    EXPECT_EQ(manager->GetTimeLeftToFeatureActivationWindowClose(Feature("x", "special-offer", 0, 0)), 2147483647);
    // No instance of this handler runs. The -1 tells that apart from 0, which means that the time
    // is up.
    EXPECT_EQ(manager->GetStabilizedTimeLeftToFeatureDurationEnd(single), -1);
}

TEST_F(FeatureManagerTest, RemindersAreScheduledBeforeTheEndAndCancelledWithIt)
{
    // The device's clock: reminders in its past would be dropped at once.
    const int now = 1768478400;
    multiple->notifications = FeatureNotificationSettings{true, {86400, 3600}};
    SetServerTime(now);
    Receive({Feature("offer", "special-offer", now - 100, now + 7200)});
    const auto instance = manager->ActivateFeature(multiple, manager->GetFeature(multiple));

    // The end is 7200 seconds away, so the reminder for 86400 seconds before it would lie in the
    // past and is dropped. Only the one for 3600 is left.
    ASSERT_EQ(reminders->GetAll().size(), 1u);
    // The id joins the instance and the lead time, so a later answer can find the same reminder
    // again.
    const auto reminder = reminders->GetById("offer_expires_3600");
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->utcWhen, DateTime::UnixEpoch().AddSeconds(now + 3600));
    EXPECT_EQ(reminder->body, "ends in 1h");
    EXPECT_EQ(reminder->badgeCount, 1);

    // The same instance with a later end moves its reminder instead of adding one: 10000 - 3600 =
    // 6400 seconds from now.
    Receive({Feature("offer", "special-offer", now - 100, now + 10000)});
    ASSERT_EQ(reminders->GetAll().size(), 1u);
    EXPECT_EQ(reminders->GetById("offer_expires_3600")->utcWhen, DateTime::UnixEpoch().AddSeconds(now + 6400));

    manager->DeactivateFeature(multiple, instance);
    EXPECT_THAT(reminders->GetAll(), IsEmpty());
}

} // namespace
} // namespace fizzmere::liveops
