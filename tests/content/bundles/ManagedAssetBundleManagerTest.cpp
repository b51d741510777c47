/*
 * Drives the real bundle manager through loading, unloading, replacement and failure, with a
 * loopback server and a list that the test swaps by Offer. Watchers register under a bundle name
 * and record the states they are told, while the manager's own event fills arrivals in order.
 * Nothing moves between frames, so a test offers a list, settles, and then looks at states,
 * arrivals and whether a bundle it still holds is loaded. The last test boots the game and goes
 * through the services built there instead.
 */
#include "content/bundles/ManagedAssetBundleManager.h"

#include "content/bundles/AvailableAssetBundleHandler.h"
#include "content/localization/L.h"
#include "content/localization/TranslationStore.h"
#include "core/Error.h"
#include "engine/EngineLog.h"
#include "engine/resources/TextAsset.h"
#include "engine/settings/Settings.h"
#include "tests/content/bundles/BundleTest.h"

namespace fizzmere::content {
namespace {

using namespace testing;
using State = ManagedAssetbundle::State;
using enum State;

// Runs onArrival inside the callback, so a throw or an unregistration strikes while the manager is
// still telling its handlers.
struct Watcher : IManagedAssetBundleHandler
{
    void OnStateChanged(ManagedAssetbundle&, State state) override
    {
        states.push_back(state);
        if (state == AWAITING_CONSUMPTION && onArrival)
            onArrival();
    }

    // Set only once registration has returned, so a callback must not count on it.
    Ref<ManagedAssetbundle> managed;
    std::vector<State> states;
    std::function<void()> onArrival;
};

class ManagedAssetBundleManagerTest : public BundleTest
{
protected:
    ManagedAssetBundleManagerTest()
    {
        manager->ManagedAssetBundleIsUpdated.Subscribe(
            [this](ManagedAssetbundle& managed) { arrivals.push_back(&managed); });
    }

    /// Registers during a pause, as the boot does: a pass that meets a running download queues that bundle again.
    Ref<Watcher> Watch(const std::string& name)
    {
        // The old pause value is put back afterwards, so a test that paused loading itself stays
        // paused.
        const auto watcher = New<Watcher>();
        watcher->managed = manager->RegisterManagedAssetBundleHandler(name, watcher);
        const bool wasPaused = std::exchange(isPaused, true);
        Step();
        isPaused = wasPaused;
        return watcher;
    }

    // Serve writes the path into the bundle as its text, so "/2" proves which address the loaded
    // bundle came from.
    static std::string TextOf(const Ref<Watcher>& watcher)
    {
        return watcher->managed->GetAssetFromBundle<TextAsset>("Text")->Text();
    }

    // Runs a fixed number of frames and waits for no condition, so it also serves to show that
    // nothing happens.
    static void Settle() { Step(20); }

    // The manager's check reads this through the fixture, so a flip takes effect in the middle of
    // a test.
    bool isPaused = false;
    Ref<IManagedAssetBundleManager> manager = New<ManagedAssetBundleManager>(
        ManagedAssetBundleManager::PauseLoadingCheck{[this] { return isPaused; }}, downloader, list);
    std::vector<Ref<ManagedAssetbundle>> arrivals;
};

TEST_F(ManagedAssetBundleManagerTest, LoadsCachedBundlesFirstAndNoneWhilePaused)
{
    // B and C are in the cache before the list is offered, while A is only served and must still
    // be downloaded.
    Download(Serve("/b"));
    Download(Serve("/c"));
    isPaused = true;
    Offer({{"A", {Serve("/a")}}, {"B", {server.Url("/b")}}, {"C", {server.Url("/c")}}});
    const auto a = Watch("A"), b = Watch("B"), c = Watch("C");
    Settle();
    EXPECT_THAT(c->states, ElementsAre(AVAILABLE));

    isPaused = false;
    // Pauses again once A is LOADING: a load that has begun must not arrive during a pause either.
    ASSERT_TRUE(StepUntil([&] { return a->managed->CurrentState() == LOADING; }));
    isPaused = true;
    Settle();
    EXPECT_THAT(arrivals, ElementsAre(c->managed, b->managed));

    isPaused = false;
    Settle();
    EXPECT_THAT(arrivals, ElementsAre(c->managed, b->managed, a->managed));
}

TEST_F(ManagedAssetBundleManagerTest, TheLastHandlerToAskUnloadsTheBundleForAll)
{
    Offer({{"Main", {Serve("/1")}}});
    const auto first = Watch("Main"), second = Watch("Main");
    Settle();
    // Each registration gets a managed object of its own, and the newer one is told first, yet
    // both give out the same bundle.
    ASSERT_THAT(arrivals, ElementsAre(second->managed, first->managed));
    const Ref<AssetBundle> bundle = first->managed->GetAssetBundle();
    EXPECT_EQ(second->managed->GetAssetBundle(), bundle);

    first->managed->ConsumeChanges(true);
    EXPECT_TRUE(bundle->IsLoaded());
    second->managed->ConsumeChanges(true);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_FALSE(first->managed->GetAssetBundle() || first->managed->GetAssetBundleInfo());
    // The first handler is also told of the final unload, and its managed object then gives
    // neither bundle nor info.
    EXPECT_THAT(first->states,
                ElementsAre(AVAILABLE, UNLOADED, LOADING, AWAITING_CONSUMPTION, CONSUMED, UNLOAD, UNLOADED));
}

TEST_F(ManagedAssetBundleManagerTest, LoadsAgainOnlyForANewAddressOrWhenForced)
{
    Offer({{"Main", {Serve("/1")}}});
    const auto main = Watch("Main");
    Settle();
    main->managed->ConsumeChanges(false);
    // Keeps a reference, so that the old bundle can still be asked whether it is loaded after its
    // successor took over.
    const Ref<AssetBundle> old = main->managed->GetAssetBundle();

    // Only updatedAt differs here; with the same address the bundle stays CONSUMED and does not
    // load again.
    Offer({{"Main", {.url = server.Url("/1"), .updatedAt = "today"}}});
    Settle();
    EXPECT_EQ(main->managed->CurrentState(), CONSUMED);

    Offer({{"Main", {Serve("/2")}}});
    Settle();
    EXPECT_FALSE(old->IsLoaded());
    EXPECT_EQ(TextOf(main), "/2");

    manager->FoceReloadAllManagedAssetBundles();
    Settle();
    // One arrival for "/1", one for "/2" and one for the forced reload.
    EXPECT_THAT(arrivals, SizeIs(3));

    // Leaving unloads the bundle but keeps it on the managed object, unlike ConsumeChanges(true),
    // which leaves none there.
    manager->UnregisterAssetBundleHandler("Main", main);
    EXPECT_FALSE(main->managed->GetAssetBundle()->IsLoaded());
    EXPECT_EQ(main->managed->CurrentState(), NONE);
}

TEST_F(ManagedAssetBundleManagerTest, ABundleComesBackAfterItWasWithdrawnOrItsSuccessorFailed)
{
    const AssetBundleList good{{"Main", {Serve("/1")}}};
    // A withdrawn name ends in UNAVAILABLE, while an address that cannot be fetched stays in
    // LOADING. In both cases the old bundle is gone, so the good address loads again although it
    // is the same as before.
    const std::pair<AssetBundleList, State> mishaps[] = {
        {{}, UNAVAILABLE},
        {{{"Main", {server.Url("/missing")}}}, LOADING},
    };
    Offer(good);
    const auto main = Watch("Main");
    Settle();

    for (const auto& [bad, state] : mishaps)
    {
        const Ref<AssetBundle> before = main->managed->GetAssetBundle();
        Offer(bad);
        Settle();
        EXPECT_EQ(main->managed->CurrentState(), state);
        EXPECT_FALSE(before->IsLoaded());

        Offer(good);
        Settle();
        EXPECT_EQ(TextOf(main), "/1");
    }
}

TEST_F(ManagedAssetBundleManagerTest, AHandlerThatFailsOrLeavesHoldsNobodyUp)
{
    Offer({{"A", {Serve("/a")}}, {"B", {Serve("/b")}}});
    const auto failing = Watch("A"), dismissed = Watch("B"), staying = Watch("B");
    failing->onArrival = [] { throw Error("Hiss"); };
    // The newer handler is told first, so staying removes dismissed before its turn comes, and
    // dismissed must not arrive any more.
    staying->onArrival = [&] { manager->UnregisterAssetBundleHandler("B", dismissed); };
    Settle();

    // The error thrown for A is logged and does not keep B from arriving; A itself counts as no
    // arrival.
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), SizeIs(1));
    EXPECT_THAT(arrivals, ElementsAre(staying->managed));
}

TEST_F(ManagedAssetBundleManagerTest, DownloadedTranslationsJoinTheShippedOnes)
{
    Settings::Set("LOCALE", "de_DE");
    BootGame();
    // Feeds the game's own list handler as an answer of the backend would; the fixture's list
    // stays empty, so its manager has nothing to load.
    const auto offer = [&](const std::string& url) {
        cloud::AssetBundlesGetResult result;
        result.assetBundles.emplace()["LocalizedTranslations"].url = url;
        Cast<AvailableAssetBundleHandler>(Built<IAvailableAssetBundleHandler>())->OnNewData(result);
        Settle();
    };
    Built<IManagedAssetBundleManager>()->ManagedAssetBundleIsUpdated.Subscribe(
        [&](ManagedAssetbundle& managed) { arrivals.push_back(&managed); });

    const std::string keys = "[\"" + TranslationStore::GenerateKey("Play", "") + "\"]";
    offer(Serve("/1", {{"Keys.json", keys}, {"DE.json", R"(["Los!"])"}}));
    offer(Serve("/2", {{"Keys.json", keys}, {"FR.json", R"(["Jouer"])"}}));
    ASSERT_THAT(arrivals, SizeIs(2));
    // The translations are taken over on arrival and the bundle is let go again.
    EXPECT_EQ(arrivals[1]->CurrentState(), UNLOADED);

    // The French bundle brings no German text and this reply is no bundle at all, so "Los!" from
    // the first one has to survive both, beside the shipped texts.
    server.Serve("/3", "<html>");
    offer(server.Url("/3"));
    EXPECT_EQ(L::Get("Play"), "Los!");
    EXPECT_EQ(L::Get("Settings"), "Einstellungen");
}

} // namespace
} // namespace fizzmere::content
