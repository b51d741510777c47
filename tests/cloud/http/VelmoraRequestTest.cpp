/*
 * Posts requests through a runner to a loopback server and compares the order in which its events
 * and the callback leave their marks. Four event handlers and the callback append to one list of
 * strings, so a test reads the course of a request from it. Post only starts a fiber; requests
 * move on as the test steps frames or seconds, and the runner asks the fixture's flag whether it
 * is paused.
 */
#include "cloud/http/VelmoraRequest.h"

#include "engine/workers/BackgroundOperation.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

namespace fizzmere::cloud::http {

namespace {

using namespace testing;

struct PlainRequests : EngineTest
{
    PlainRequests()
    {
        server.Route("/echo", [](const LoopbackServer::Request& request) {
            return LoopbackServer::Reply{.body = request.body};
        });
        server.Route("/hang", [](const auto&) {
            return LoopbackServer::Reply{.body = "..", .delivery = LoopbackServer::Delivery::Stalled};
        });
        runner->RequestEnteredQueue.Subscribe([this](Guid) { events.push_back("queued"); });
        runner->RequestStarted.Subscribe([this](Guid) { events.push_back("started"); });
        runner->RequestCompleted.Subscribe([this](Guid, const auto&) { events.push_back("completed"); });
        runner->RequestTimedOut.Subscribe([this](Guid, const auto&) { events.push_back("timed out"); });
    }

    Ref<Fiber> Post(std::string_view path, RequestPriority priority = RequestPriority::Default)
    {
        // A request that timed out reaches the callback as null and is noted as "none".
        const auto note = [this](const Ref<IWebRequest>& request) {
            events.push_back(request ? request->Text() : "none");
        };
        return New<Fiber>(runner->Run(server.Url(path), "hello", note, priority));
    }

    LoopbackServer server;
    bool isPaused = false;
    std::vector<std::string> events;
    Ref<VelmoraRequest> runner =
        New<VelmoraRequest>(New<WWWFactory>(), VelmoraRequestConfiguration{3, 1, 1, [this] { return isPaused; }});
};

TEST_F(PlainRequests, APauseHoldsBackBothTheStartAndTheCallback)
{
    isPaused = true;
    Post("/echo");
    Step(5);
    EXPECT_THAT(events, IsEmpty());

    isPaused = false;
    Step();
    // One step was enough to start the request. Under the new pause it still completes, but
    // "hello" is kept back until the flag falls again.
    isPaused = true;
    Step(5);
    EXPECT_THAT(events, ElementsAre("queued", "started", "completed"));

    isPaused = false;
    Step();
    EXPECT_EQ(events.back(), "hello");
}

TEST_F(PlainRequests, OnlyDefaultRequestsWaitForASlot)
{
    BackgroundOperation::SetLockstep({});
    const auto first = Post("/hang");
    Post("/hang");
    Post("/hang", RequestPriority::Interactive);
    StepSeconds(2);
    EXPECT_THAT(events, ElementsAre("queued", "started", "queued", "queued", "started", "timed out", "none"));

    events.clear();
    first->Terminate();
    // The second default request has already waited 2 seconds, yet its limit of about 3 seconds
    // counts from its start: still running after 2.9, timed out by 3.2.
    StepSeconds(2.9f);
    EXPECT_THAT(events, ElementsAre("started"));
    StepSeconds(0.3f);
    EXPECT_THAT(events, ElementsAre("started", "timed out", "none"));
}

} // namespace

} // namespace fizzmere::cloud::http
