/*
 * Shows how callbacks from the ad network's thread reach subscribers on the main thread. The
 * facade catches a callback, settles its subscribers at that moment and queues the call in the
 * dispatcher, whose next pass runs the queue in order; a second set of events skips the queue and
 * calls at once. Tests raise on a thread that is joined, look at what has arrived so far, and then
 * step.
 */
#include "ads/mediation/MediationEvents.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "tests/support/EngineTest.h"

#include <thread>

namespace fizzmere::ads::mediation {
namespace {

using platform::AdNetworkAdInfo;
using platform::AdNetworkError;
using testing::ElementsAre;

/// The network's callbacks, raised from a thread of the test's own as the network does.
class MediationEventsTest : public EngineTest
{
protected:
    void OnNetworkThread(const std::function<void()>& raise)
    {
        std::thread thread(raise);
        // The join means that the raising is over when this returns, though not the delivery. It
        // also lets the tests read their lists without a lock.
        thread.join();
    }

    platform::AdNetworkEvents network;
    Ref<IronsourceEventsFacade> facade = New<IronsourceEventsFacade>(network, EngineMainThreadDispatcher::Instance());
    std::vector<std::string> heard;
    // Taken while the fixture is built, on the thread that later calls Step.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(MediationEventsTest, CallbacksFromTheNetworksThreadArriveOnTheMainThreadInOrderInOnePass)
{
    // A call on the wrong thread adds " elsewhere" to its entry, so the comparison of the texts
    // checks the thread as well. The name is copied into the inner function because that one
    // outlives this call.
    const auto hear = [this](std::string what) {
        return [this, what](const AdNetworkAdInfo& ad) {
            heard.push_back(what + " " + ad.auctionId + (std::this_thread::get_id() == mainThread ? "" : " elsewhere"));
        };
    };
    facade->InterstitialEvents()->AdReady.Subscribe(hear("interstitial ready"));
    facade->RewardedVideoEvents()->AdAvailable.Subscribe(hear("video available"));
    facade->InterstitialEvents()->AdLoadFailed.Subscribe(
        [this](const AdNetworkError& error) { heard.push_back("load failed " + error.description); });
    std::vector<std::string> direct;
    // These subscribers run inside Raise, on the network's thread, so the entry is there before
    // any Step.
    facade->InterstitialNotInMainThreadEvents()->AdReady.Subscribe([&](const AdNetworkAdInfo&) {
        direct.push_back(std::this_thread::get_id() == mainThread ? "main" : "network");
    });

    OnNetworkThread([this] {
        network.interstitialReady.Raise({.auctionId = "a"});
        network.rewardedVideoAvailable.Raise({.auctionId = "b"});
        network.interstitialLoadFailed.Raise({509, "No fill"});
        // Nobody listens to this one, so it leaves no entry between or after the others.
        network.rewardedVideoUnavailable.Raise();
    });
    EXPECT_TRUE(heard.empty());
    EXPECT_THAT(direct, ElementsAre("network"));

    Step();
    EXPECT_THAT(heard, ElementsAre("interstitial ready a", "video available b", "load failed No fill"));
}

TEST_F(MediationEventsTest, WhoHearsACallbackIsDecidedWhenTheNetworkCallsAndWhatItHoldsLivesUntilDelivered)
{
    int calls = 0;
    auto kept = New<EnumeratorResult<int>>();
    const Weak<EnumeratorResult<int>> watch = kept;
    AdInfoEvent& closed = facade->RewardedVideoEvents()->AdClosed;
    // The subscriber holds its own reference to the result. Its value is 0, so one call adds 1.
    const int token = closed.Subscribe([&calls, kept](const AdNetworkAdInfo&) { calls += 1 + kept->value; });
    OnNetworkThread([this] { network.rewardedVideoClosed.Raise({.auctionId = "first"}); });

    closed.Unsubscribe(token);
    // With the subscription and this reference gone, the queued call is the last owner. It keeps
    // the object alive until the Step and lets go of it afterwards, as the two checks of watch
    // show.
    kept = nullptr;
    // Subscribed after "first" was raised but before it is delivered, so it hears nothing of it
    // and starts with "second".
    closed.Subscribe([this](const AdNetworkAdInfo& ad) { heard.push_back(ad.auctionId); });
    ASSERT_TRUE(watch);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(watch);

    OnNetworkThread([this] { network.rewardedVideoClosed.Raise({.auctionId = "second"}); });
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(heard, ElementsAre("second"));
}

TEST_F(MediationEventsTest, TheDispatcherIsOneObjectWhosePassAlsoRunsWhatIsQueuedDuringIt)
{
    const Weak<EngineMainThreadDispatcher> dispatcher = EngineMainThreadDispatcher::Instance();
    EXPECT_EQ(EngineMainThreadDispatcher::Instance().Get(), dispatcher.Get());
    EXPECT_TRUE(Scene::Find("EngineMainThreadDispatcher"));

    // An event without subscribers is delivered as nothing.
    OnNetworkThread([this] { network.sdkInitializationCompleted.Raise(); });
    dispatcher->QueueOnMainThread([&] {
        heard.push_back("first");
        // The join waits within the pass. The dispatcher must not hold its queue's lock while it
        // runs an entry, or this thread and the main thread would wait for each other forever. The
        // new entry goes behind those already queued and still runs in the same Step.
        std::thread([&] { dispatcher->QueueOnMainThread([&] { heard.push_back("queued during the pass"); }); }).join();
    });
    dispatcher->QueueOnMainThread(std::function<void(std::string)>([&](std::string text) { heard.push_back(text); }),
                                  std::string("with an argument"));
    Step();
    EXPECT_THAT(heard, ElementsAre("first", "with an argument", "queued during the pass"));

    // Instance must notice that its object is gone and make another, not hand out the destroyed
    // one.
    dispatcher->Owner()->DestroyNow();
    EXPECT_NE(EngineMainThreadDispatcher::Instance().Get(), nullptr);
}

} // namespace
} // namespace fizzmere::ads::mediation
