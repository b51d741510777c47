/*
 * Drives a statistics reporter with request events raised by hand and a clock that moves only when
 * a test moves it, then reads back what was logged. Tracking wires the reporter to its doubles and
 * registers it; Begin takes a request through queueing and start, after which a test raises
 * completion, a time-out or a return to the foreground. Elapsed times are therefore exact numbers
 * and can be compared for equality. A separate table test checks the rule that decides from the
 * device hash whether a device reports at all.
 */
#include "analytics/diagnostics/RequestDiagnostics.h"

#include "cloud/http/VelmoraRequest.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/RecordingAnalytics.h"

#include <limits>

namespace fizzmere::analytics::request_diagnostics {
namespace {

using RequestDiagnostics = EngineTest;

struct FixedHash : IDeviceHashRetriever
{
    explicit FixedHash(std::int32_t hash) : hash(hash) {}
    std::int32_t GetDeviceIdHash() const override { return hash; }
    std::int32_t hash;
};

struct SteppedClock : runtime::IVelmoraDateTime
{
    DateTime UtcNow() const override { return now; }
    DateTime now = DateTime(2026, 3, 1, 12, 0, 0);
};

struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

// A request that is already over: IsDone is true from the start and waiting for it returns at
// once. Text and Bytes give the same body, so the expected response size is simply the length of
// the string passed in.
struct Finished : cloud::http::IWebRequest
{
    // The parameters share the members' names; inside the parentheses of each initialiser the
    // parameter is meant, so each argument is moved into its member.
    Finished(std::string url, HttpHeaders headers, std::string body)
        : url(std::move(url)), headers(std::move(headers)), body(std::move(body))
    {}

    std::string Error() const override { return {}; }
    std::string Text() const override { return body; }
    std::string Url() const override { return url; }
    bool IsDone() const override { return true; }
    std::string Bytes() const override { return body; }
    HttpHeaders ResponseHeaders() const override { return headers; }
    void Dispose() override {}
    Routine WaitForCompletion() override { co_return; }

    std::string url;
    HttpHeaders headers;
    std::string body;
};

TEST_F(RequestDiagnostics, EveryNthDeviceByItsHashReports)
{
    struct Case
    {
        int n;
        std::int32_t hash;
        bool reports;
    };
    // -2147483648 has no positive counterpart in 32 bits, so a rule that took the absolute value
    // first would overflow here. It is divisible by 2 but leaves a remainder when divided by 3.
    constexpr std::int32_t mostNegative = std::numeric_limits<std::int32_t>::min();
    // A device reports when its hash is a multiple of n, whatever the sign: -60 is a multiple of
    // 20, while 30 leaves 10. Zero and negative n switch reporting off, even for hash 0.
    for (const Case& c :
         {Case{1, 12345, true}, Case{0, 0, false}, Case{-5, 0, false}, Case{20, 40, true}, Case{20, -60, true},
          Case{20, 30, false}, Case{2, mostNegative, true}, Case{3, mostNegative, false}})
    {
        const LoggingPolicy policy(New<FixedHash>(c.hash), New<FixedConfigGetter<Configuration>>(Configuration{c.n}));
        EXPECT_EQ(policy.ShouldLogEvent(), c.reports) << c.n << " " << c.hash;
    }
}

struct Tracking
{
    // With the default n of 1 the fixed hash 7 is sampled; passing 0 gives a device that never
    // reports.
    explicit Tracking(int n = 1)
        : reporter(New<RequestStatisticsReporter>(
              requests, log, clock,
              New<LoggingPolicy>(New<FixedHash>(7), New<FixedConfigGetter<Configuration>>(Configuration{n})),
              lifeCycle))
    {
        // Registered before the constructor returns, so a test cannot raise an event ahead of it.
        reporter->Register();
    }

    // Moves the clock between the two events, so queuedMs becomes the queue time. Whatever a test
    // adds to the clock afterwards counts as round trip: 40 here and 125.5 later give 40.0 and
    // 125.5, not a sum of 165.5.
    void Begin(Guid id, double queuedMs)
    {
        requests->RequestEnteredQueue.Raise(id);
        clock->now += TimeSpan::FromMilliseconds(queuedMs);
        requests->RequestStarted.Raise(id);
    }

    Ref<cloud::http::IRequestEvents> requests = New<cloud::http::IRequestEvents>();
    Ref<RecordingAnalytics> log = New<RecordingAnalytics>();
    Ref<SteppedClock> clock = New<SteppedClock>();
    Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    // Declared last because members are initialised in this order and the constructor hands the
    // four above to the reporter.
    Ref<RequestStatisticsReporter> reporter;
};

TEST_F(RequestDiagnostics, ACompletedRequestReportsItsTimesAndTheServersHeaders)
{
    Tracking tracking;
    const Guid id = Guid::NewGuid();
    tracking.Begin(id, 40);
    tracking.clock->now += TimeSpan::FromMilliseconds(125.5);
    tracking.requests->RequestCompleted.Raise(
        id, New<Finished>("https://cloud.example/game/v1/features/get?user=7&x=1",
                          HttpHeaders{{"requestId", "r-17"}, {"responseTime", "12.5"}}, "hello"));

    const LoggedEvent& event = tracking.log->Last("requestExecution");
    EXPECT_EQ(event.Get("QueueTime"), Any(40.0));
    EXPECT_EQ(event.Get("RoundTripTime"), Any(125.5));
    // The endpoint keeps scheme, host and path, and loses everything from the question mark on, so
    // the user parameter does not reach the log.
    EXPECT_EQ(event.Get("Endpoint"), Any(std::string("https://cloud.example/game/v1/features/get")));
    EXPECT_EQ(event.Get("ResponseSize"), Any(5));
    EXPECT_EQ(event.Get("RequestId"), Any(std::string("r-17")));
    EXPECT_EQ(event.Get("ServerExecutionTime"), Any(12.5));
    // Completion must also end the tracking, or the entry would stay behind for good.
    EXPECT_EQ(tracking.reporter->GetNumberOfCurrentlyTrackedRequests(), 0);

    // The second answer has no requestId header and a responseTime that is no number; these give
    // "Unknown" and -1.0 instead of an error.
    const Guid plain = Guid::NewGuid();
    tracking.Begin(plain, 1);
    tracking.requests->RequestCompleted.Raise(
        plain, New<Finished>("https://cloud.example/a", HttpHeaders{{"responseTime", "fast"}}, ""));
    EXPECT_EQ(tracking.log->Last("requestExecution").Get("RequestId"), Any(std::string("Unknown")));
    EXPECT_EQ(tracking.log->Last("requestExecution").Get("ServerExecutionTime"), Any(-1.0));
}

TEST_F(RequestDiagnostics, ATimeOutIsReportedWithoutTheServersAnswer)
{
    Tracking tracking;
    const Guid id = Guid::NewGuid();
    tracking.Begin(id, 2);
    tracking.clock->now += TimeSpan::FromSeconds(30);
    // The answer does carry a requestId header, so the "Unknown" below shows that headers are not
    // read after a time-out, rather than that none was there.
    tracking.requests->RequestTimedOut.Raise(
        id, New<Finished>("https://cloud.example/slow?q=1", HttpHeaders{{"requestId", "r-1"}}, ""));

    const LoggedEvent& event = tracking.log->Last("requestExecution");
    // Thirty seconds in milliseconds; the 2 ms in the queue are not part of it.
    EXPECT_EQ(event.Get("RoundTripTime"), Any(30000.0));
    EXPECT_EQ(event.Get("RequestId"), Any(std::string("Unknown")));
    EXPECT_EQ(event.Get("ServerExecutionTime"), Any(-1.0));
    EXPECT_EQ(event.Get("Endpoint"), Any(std::string("https://cloud.example/slow")));
}

TEST_F(RequestDiagnostics, RequestsInFlightAcrossAResumeAndUnsampledDevicesReportNothing)
{
    Tracking tracking;
    const Guid id = Guid::NewGuid();
    tracking.Begin(id, 2);
    // Returning to the foreground drops what is being tracked, since time spent in the background
    // would distort the measurement. The completion raised next finds no entry and logs nothing.
    tracking.lifeCycle->ApplicationWillEnterForeground.Raise();
    EXPECT_EQ(tracking.reporter->GetNumberOfCurrentlyTrackedRequests(), 0);
    tracking.requests->RequestCompleted.Raise(id, New<Finished>("https://cloud.example/a", HttpHeaders{}, ""));
    // A start whose id never entered the queue must be ignored as well.
    tracking.requests->RequestStarted.Raise(Guid::NewGuid());
    EXPECT_TRUE(tracking.log->events.empty());

    // The same sequence on a device outside the sample: no event is logged and no entry is left
    // over.
    Tracking unsampled(0);
    const Guid other = Guid::NewGuid();
    unsampled.Begin(other, 2);
    unsampled.requests->RequestCompleted.Raise(other, New<Finished>("https://cloud.example/a", HttpHeaders{}, ""));
    EXPECT_TRUE(unsampled.log->events.empty());
    EXPECT_EQ(unsampled.reporter->GetNumberOfCurrentlyTrackedRequests(), 0);
}

} // namespace
} // namespace fizzmere::analytics::request_diagnostics
