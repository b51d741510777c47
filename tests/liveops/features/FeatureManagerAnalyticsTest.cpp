/*
 * Drives the feature analytics, and the availability model on top of them, against a recording
 * sink and compares the names and fields of the logged events. NewAnalytics builds a new object
 * over the game's stored records, so a test that asks for one at each call shows that the
 * once-only rules hold across runs and not just within one object. Logged reduces the recording to
 * instance ids in the order of logging. The last test registers a decorator that reports an error
 * while another is being logged.
 */
#include "liveops/features/FeatureManagerAnalytics.h"

#include "analytics/client/ClientErrorEvent.h"
#include "core/Error.h"
#include "liveops/features/FeatureAvailabilityModel.h"
#include "tests/liveops/features/TestFeatureHandler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

#include <fmt/format.h>

namespace fizzmere::liveops {

namespace {

using namespace testing;

// The default metadata is an empty map. A null map is a different input: it leaves IsLocal unset
// instead of false.
Ref<FeatureData> Feature(std::string id, Ref<JsonMap> metaData = New<JsonMap>())
{
    auto feature = New<FeatureData>();
    feature->id = std::move(id);
    feature->type = "dummy";
    feature->startUnixTime = 1706706300; // 01/31/2024 13:05:00
    feature->metaData = std::move(metaData);
    return feature;
}

struct FeatureAnalytics : EngineTest
{
    /// Over the game's own records, as a later run would find them.
    Ref<FeatureManagerAnalytics> NewAnalytics()
    {
        return New<FeatureManagerAnalytics>(recording, New<FeatureReceivedEventLoggingStateHandler>(
                                                           FeatureReceivedEventLoggingStateHandler::GameStorage()));
    }

    // Keeps repeats and the order of logging, so that ElementsAre checks how often and when an
    // instance was logged.
    std::vector<std::string> Logged(std::string_view name) const
    {
        std::vector<std::string> ids;
        for (const analytics::LoggedEvent& event : recording->events)
            if (event.name == name)
                ids.push_back(event.Get("FeatureInstanceId").ToString());
        return ids;
    }

    // Shared by every analytics object that a test makes, so the events of several of them end up
    // in one list.
    const Ref<RecordingAnalytics> recording = New<RecordingAnalytics>();
};

TEST_F(FeatureAnalytics, AFeatureIsReceivedOnceUntilItDisappearsFromADownload)
{
    const Ref<FeatureData> a = Feature("a");
    const Ref<FeatureData> b = Feature("b");
    NewAnalytics()->LogFeatureReceivedEvent(a);
    NewAnalytics()->LogFeatureReceivedEvent(a);
    NewAnalytics()->LogFeatureReceivedEvent(b);
    EXPECT_THAT(Logged("featureReceived"), ElementsAre("a", "b"));
    EXPECT_EQ(recording->Last("featureReceived").Get("StartDate").ToString(), "01/31/2024 13:05:00");

    // The argument names the instances still present, not the vanished ones: "a" is on record and
    // missing from {b}, so "a" is logged. That also takes it off the record, which is why the
    // repeated call logs nothing, and why "a" but not "b" counts as received again below.
    NewAnalytics()->LogFeatureDisappearedEvent({b});
    NewAnalytics()->LogFeatureDisappearedEvent({b});
    EXPECT_THAT(Logged("featureDisappeared"), ElementsAre("a"));
    NewAnalytics()->LogFeatureReceivedEvent(a);
    NewAnalytics()->LogFeatureReceivedEvent(b);
    EXPECT_THAT(Logged("featureReceived"), ElementsAre("a", "b", "a"));

    // A start that no date holds leaves the date out rather than failing the download.
    const Ref<FeatureData> far = Feature("far");
    // 2^60 seconds are roughly 36 billion years. The event is still logged, just without its
    // StartDate.
    far->startUnixTime = std::int64_t{1} << 60;
    NewAnalytics()->LogFeatureReceivedEvent(far);
    EXPECT_TRUE(recording->Last("featureReceived").Get("StartDate").IsNone());
}

TEST_F(FeatureAnalytics, TheHundredAndFirstReceivedIdPushesOutTheOldest)
{
    const Ref<FeatureManagerAnalytics> analytics = NewAnalytics();
    // Runs to 100 inclusive, which makes 101 ids: "f100" pushes out "f0" and leaves "f1" to "f100"
    // on record.
    for (int i = 0; i <= 100; ++i)
        analytics->LogFeatureReceivedEvent(Feature(fmt::format("f{}", i)));
    // "f1" has to be asked before "f0". It is still on record and logs nothing, while "f0" is
    // logged again, which gives 101 + 1 = 102 events. In the other order "f0" would push out "f1",
    // and both would be logged.
    analytics->LogFeatureReceivedEvent(Feature("f1"));
    analytics->LogFeatureReceivedEvent(Feature("f0"));
    EXPECT_EQ(Logged("featureReceived").size(), 102u);
    EXPECT_EQ(Logged("featureReceived").back(), "f0");
}

TEST_F(FeatureAnalytics, IsLocalFollowsTheMetadataAndIsUnsetWithoutIt)
{
    const Ref<FeatureManagerAnalytics> analytics = NewAnalytics();
    analytics->LogFeatureActivatedEvent(Feature("local-5", LocalFeature::NewMetaData()));
    analytics->LogFeatureActivatedEvent(Feature("server", JsonMap::Of({{"colour", "red"}})));
    analytics->LogFeatureActivatedEvent(Feature("bare", nullptr));
    ASSERT_THAT(recording->Names(), ElementsAre("featureStarted", "featureStarted", "featureStarted"));
    EXPECT_EQ(recording->events[0].Get("IsLocal"), Any(true));
    EXPECT_EQ(recording->events[1].Get("IsLocal"), Any(false));
    // Without metadata the origin is unknown, so the field is none rather than false, while the
    // type is still reported.
    EXPECT_TRUE(recording->events[2].Get("IsLocal").IsNone());
    EXPECT_EQ(recording->events[2].Get("FeatureType"), Any(std::string("dummy")));
}

TEST_F(FeatureAnalytics, AvailabilityIsReportedOncePerChangeWithItsReason)
{
    const Ref<FeatureData> a = Feature("a");
    // A new model for each call, so what was last reported has to outlive the model that reported
    // it.
    const auto model = [this] { return New<FeatureAvailabilityModel>(NewAnalytics()); };
    model()->UpdateFeatureAvailabilityAndLogAnalyticsEvent(a, true, true);
    model()->UpdateFeatureAvailabilityAndLogAnalyticsEvent(a, true, true);
    model()->UpdateFeatureAvailabilityAndLogAnalyticsEvent(a, false, true);
    // Only the last flag differs from the call before. The instance was already unavailable, so
    // this is no change, no event follows and the logged reason stays "other".
    model()->UpdateFeatureAvailabilityAndLogAnalyticsEvent(a, false, false);
    EXPECT_THAT(recording->Names(), ElementsAre("featureAvailable", "featureUnavailable"));
    EXPECT_EQ(recording->Last("featureUnavailable").Get("Reason"), Any(std::string("other")));

    // Once dropped, as a deactivated instance is, its next report is a change again.
    model()->EnsureFeatureIsRemoved("a");
    model()->UpdateFeatureAvailabilityAndLogAnalyticsEvent(a, false, false);
    EXPECT_EQ(recording->Last("featureUnavailable").Get("Reason"), Any(std::string("metaDataVersionIncompatible")));
}

TEST_F(FeatureAnalytics, ClientErrorsCarryTheirRecordsAsJson)
{
    const Ref<FeatureManagerAnalytics> analytics = NewAnalytics();
    // Null records are allowed here: each is written as the text "null", so the report of a
    // failure does not fail on the missing data itself.
    analytics->LogMergeMultipleFailed(nullptr, nullptr, nullptr, Error("broken"));
    const analytics::LoggedEvent& failed = recording->Last("clientError");
    EXPECT_EQ(failed.Get("errorName"), Any(std::string("MergeMultipleFailed")));
    EXPECT_THAT(failed.Get("exception").ToString(), HasSubstr("broken"));
    EXPECT_THAT(failed.Get("stackTrace").ToString(), HasSubstr("FeatureManagerAnalyticsTest.cpp"));
    for (const char* data : {"data0", "data1", "data2"})
        EXPECT_EQ(failed.Get(data), Any(std::string("null"))) << data;

    analytics->LogFixedIncompatibleFeatureDataTypes(New<FeatureTypeData>(New<FeatureTypeCustomData>()), "Old", "New");
    const analytics::LoggedEvent& fixed = recording->Last("errorReportingFixedIncompatibleFeatureDataTypes");
    // A new type record already has an instance list, so it is written as [] and not left out.
    EXPECT_THAT(fixed.Get("FeatureTypeData").ToString(), HasSubstr("\"afid\":[]"));
    EXPECT_EQ(fixed.Get("CurrentData"), Any(std::string("Old")));
}

/// As the player's state does when it reads the active features, and the manager reports its read.
class ReportingAgain : public analytics::EventDecorator<analytics::ClientErrorEvent>
{
public:
    // Held weakly because the analytics log to the recording that this decorator is registered
    // with; a strong reference could close a ring that never frees itself.
    explicit ReportingAgain(Weak<FeatureManagerAnalytics> analytics) : analytics(std::move(analytics)) {}

    void Decorate(analytics::ClientErrorEvent&) override
    {
        // Reports from inside the logging of a client error. If this report were logged too, it
        // would be decorated in turn and the calls would never end.
        analytics->LogNullActivatedFeatures(std::source_location::current(), handler);
    }

    Weak<FeatureManagerAnalytics> analytics;
    const Ref<testing_handlers::TestHandler> handler = New<testing_handlers::TestHandler>("test");
};

TEST_F(FeatureAnalytics, AReportThatLoggingItselfCausesIsDropped)
{
    const Ref<FeatureManagerAnalytics> analytics = NewAnalytics();
    const auto again = New<ReportingAgain>(analytics);
    recording->RegisterDecorator(again);
    analytics->LogNullActivatedFeatures(std::source_location::current(), again->handler);
    EXPECT_THAT(recording->Names(), ElementsAre("clientError"));
    // The second report from outside must get through, so the block that drops nested reports has
    // to be lifted once the first one is logged.
    analytics->LogNullActivatedFeatures(std::source_location::current(), again->handler);
    EXPECT_THAT(recording->Names(), ElementsAre("clientError", "clientError"));
}

} // namespace

} // namespace fizzmere::liveops
