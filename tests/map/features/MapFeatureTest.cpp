/*
 * Tests the life of a map feature from its offer to its end, as driven by popups. A popup manager
 * asks the end, session and start popups in turn; these act on the feature handler, which calls
 * the game through a provider that writes each call down as text. The tests compare that text and
 * the handler's state. The handler, feature manager and popups share one activated instance, and
 * time moves when a test sets the server clock and fades to black, which also runs the hooks of a
 * pending map switch.
 */
#include "core/types/TypeRegistry.h"
#include "map/features/MapFeatureHandler.h"
#include "map/features/MapFeaturePopups.h"
#include "tests/support/FeatureManagerFixture.h"
#include "tests/support/NoPendingSessions.h"

namespace fizzmere::map {
namespace {

using liveops::FeatureManagerFixture;

/// Writes down what the framework asks of the game: "save feature-map start(1)".
struct Provider : IMapFeatureProvider
{
    // Calls are separated by single spaces with none in front, so the whole sequence can be
    // compared with one string.
    void Note(const std::string& what) { seen += seen.empty() ? what : " " + what; }

    void SwitchToFeatureMapView() override { Note("feature-map"); }
    void SwitchToMainMapView() override { Note("main-map"); }
    Routine ShowFeatureEndedView() override
    {
        Note("ended");
        co_yield nullptr;
    }
    Routine ShowFeatureStartView(Ref<EnumeratorResult<bool>> result) override
    {
        // The answer is noted when the view opens but handed over a frame later, so the caller
        // must run the routine to its end before reading the result.
        Note(enter ? "start(1)" : "start(0)");
        co_yield nullptr;
        result->value = enter;
    }
    Routine ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> result) override
    {
        Note(enter ? "session(1)" : "session(0)");
        co_yield nullptr;
        result->value = enter;
    }
    void Save() override { Note("save"); }

    bool enter = true;
    std::string seen;
};

// Adds no fields of its own; isParticipating and rewardClaimed, which the tests use, come from the
// base.
struct TestState : MapFeatureInstanceCustomData
{};

// The smallest handler that can run: metadata passes through an upgrade unchanged, one instance is
// allowed at a time, and fresh state objects are default ones. The behaviour under test is
// therefore that of the base class.
class TestMapFeature
    : public TypedMapFeatureHandler<TestState, liveops::FeatureMetaData, liveops::FeatureTypeCustomData>
{
public:
    TestMapFeature(Ref<liveops::FeatureManager> manager, Ref<Provider> provider)
        : TypedMapFeatureHandler(std::move(manager)), provider(std::move(provider))
    {}

    std::string GetTimeLeftAsText() override { return "soon"; }
    Ref<IMapFeatureProvider> MapFeatureProvider() const override { return provider; }
    void FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>&) override {}
    std::string FeatureType() const override { return "test-map"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 0; }
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int, int) override { return metaData; }
    Ref<TestState> NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&) override { return New<TestState>(); }
    Ref<liveops::FeatureTypeCustomData> NewFeatureTypeCustomData() override
    {
        return New<liveops::FeatureTypeCustomData>();
    }

    // Grows with each hook that runs, so it shows both their order and whether one ran twice.
    std::string hooks;

protected:
    void FadedToBlackSwitchingToFeatureMapView() override { hooks += "feature "; }
    void FadedToBlackSwitchingToMainMapView() override { hooks += "main "; }
    void MergeFeatureInstanceStatesImplementor(const Ref<TestState>& toMerge, const Ref<TestState>& current,
                                               const Ref<TestState>& cloud) override
    {
        // Merges just the reward flag. Participation is left out here because
        // MergeFeatureInstanceStates is expected to merge it outside this override.
        toMerge->rewardClaimed = current->rewardClaimed || cloud->rewardClaimed;
    }
    void MergeFeatureTypeStateImplementor(const Ref<liveops::FeatureTypeCustomData>&,
                                          const Ref<liveops::FeatureTypeCustomData>&,
                                          const Ref<liveops::FeatureTypeCustomData>&) override
    {}

    Ref<Provider> provider;
};

// Replaces the feature's own wish to show a popup with a switch. A popup that stays away while
// wanted is true was therefore held back by the base class.
template <class Base>
struct Popup : Base
{
    Popup(Ref<liveops::FeatureManager> manager, Ref<MapFeatureHandler> handler)
        : Base(std::move(manager), std::move(handler))
    {}
    bool ShouldShowPopup() override { return wanted; }
    bool wanted = true;
};

using StartPopup = Popup<MapFeatureStartPopup>;
using SessionPopup = Popup<MapFeatureSessionStartPopup>;
using EndPopup = Popup<MapFeatureEndPopup>;

class MapFeatureTest : public FeatureManagerFixture
{
protected:
    MapFeatureTest()
    {
        TypeModule& module = TypeRegistry::Global().Module("tests");
        module.Add<TestState>("Tests.MapFeatureState").Base<MapFeatureInstanceCustomData>();
        module.Add<TestMapFeature>("Tests.TestMapFeature");
        module.Add<StartPopup>("Tests.StartPopup");
        module.Add<SessionPopup>("Tests.SessionPopup");
        module.Add<EndPopup>("Tests.EndPopup");
        // The handler is registered and the clock set before the feature arrives, so the manager
        // already knows its type and the current time.
        Register({feature});
        SetServerTime(Now);
        // The offer began ten seconds before Now and lasts three days more, while an instance
        // activated at Now is over after one Day. An instance can thus end while the offer is
        // still open.
        Receive({Feature("map-1", "test-map", Now - 10, Now + 3 * Day, Day)});
    }

    /// Asks the three popups in one run of a popup manager, end first, and gives what the game was asked for.
    std::string Run()
    {
        struct Stage : IPopupManagerProvider
        {
            Routine AnimateProgress() override { co_return; }
            PopupConfig GetPopupConfig() const override
            {
                PopupConfig config{3, {}};
                // The names match the short names under which the constructor registers the popup
                // types. Their order here is the order of asking, since the sorter below returns
                // the flows as it gets them.
                for (const char* name : {"EndPopup", "SessionPopup", "StartPopup"})
                    config.popupConfigDatas.push_back({name, true, false, 0, PopupLocation::PreProgress});
                return config;
            }
        };
        const auto popups = New<MapPopupManager>(
            *sessions, MapPopupManager::PopupSorter([](PopupLocation, MapPopupManager::Flows flows) { return flows; }));
        popups->RegisterPopupObject(end);
        popups->RegisterPopupObject(session);
        popups->RegisterPopupObject(start);
        // Clears what earlier runs or direct calls on the feature left behind, so the result
        // covers this run alone.
        provider->seen.clear();
        RunToEnd(popups->Run(New<Stage>(), false, -1));
        return provider->seen;
    }

    bool Active() { return manager->IsFeatureActivated(feature); }
    void Activate() { manager->ActivateFeature(feature); }
    Ref<TestState> Data() { return feature->MapFeatureCustomData(); }

    /// Moves both clocks, as a fade to black does.
    void At(int serverTime)
    {
        SetServerTime(serverTime);
        FadeToBlack();
    }

    static constexpr int Now = 1'800'000'000;
    static constexpr int Day = 86400;

    // Members are built in the order of declaration: the feature takes the provider, and the
    // popups take the feature. Moving one above what it needs would hand it an empty reference.
    Ref<Provider> provider = New<Provider>();
    Ref<TestMapFeature> feature = New<TestMapFeature>(manager, provider);
    Ref<StartPopup> start = New<StartPopup>(manager, feature);
    Ref<SessionPopup> session = New<SessionPopup>(manager, feature);
    Ref<EndPopup> end = New<EndPopup>(manager, feature);
    Ref<NoPendingSessions> sessions = New<NoPendingSessions>();
};

TEST_F(MapFeatureTest, TheStartViewActivatesTheInstanceAndMayEnterTheMap)
{
    // With the start popup unwilling, nothing activates the instance, and without an active
    // instance the other two popups have nothing to show.
    start->wanted = false;
    EXPECT_EQ(Run(), "");
    EXPECT_FALSE(Active());

    start->wanted = true;
    // Declining the view still activates the instance; it just leaves the player out of the
    // participants.
    provider->enter = false;
    EXPECT_EQ(Run(), "start(0)");
    ASSERT_TRUE(Active());
    EXPECT_FALSE(feature->IsParticipating());
    // Not offered again while the instance runs; the reminder shows instead.
    EXPECT_EQ(Run(), "session(0)");

    provider->enter = true;
    // The state is saved before the map switches, so the participation is stored by the time the
    // view changes.
    EXPECT_EQ(Run(), "session(1) save feature-map");
    EXPECT_TRUE(feature->IsParticipating());
}

TEST_F(MapFeatureTest, EnteringTheMapNeedsAnActivatedInstance)
{
    // Without an activated instance the call must neither save nor switch, and must not mark the
    // player as taking part.
    feature->SwitchToFeatureMapView();
    EXPECT_EQ(provider->seen, "");
    EXPECT_FALSE(feature->IsParticipating());
    Activate();
    feature->SwitchToFeatureMapView();
    EXPECT_EQ(provider->seen, "save feature-map");
    EXPECT_TRUE(Data()->isParticipating);
}

TEST_F(MapFeatureTest, TheReminderWaitsForTimeLeftAndTheFeaturesWish)
{
    // Keeps the start popup out of the way, so that each result below comes from the reminder or
    // the end popup.
    start->wanted = false;
    Activate();
    session->wanted = false;
    EXPECT_EQ(Run(), "");
    session->wanted = true;
    // Five seconds of the one-day instance remain, which is still enough for the reminder.
    // Accepting it makes the player a participant, which matters for the silent end below.
    At(Now + Day - 5);
    EXPECT_EQ(Run(), "session(1) save feature-map");
    // In its last second the instance is due to end: no reminder, and a feature that wants no ended view is closed
    // silently even for a participant.
    end->wanted = false;
    At(Now + Day);
    EXPECT_EQ(Run(), "");
    EXPECT_FALSE(Active());
}

TEST_F(MapFeatureTest, AnEndedInstanceClosesSilentlyUnlessThePlayerTookPart)
{
    start->wanted = false;
    Activate();
    // The end popup is willing here, but the player never entered the map, so the instance is
    // closed without the ended view.
    At(Now + Day);
    EXPECT_EQ(Run(), "");
    EXPECT_FALSE(Active());
}

TEST_F(MapFeatureTest, AParticipantSeesTheEndedViewAfterTheInstanceEnded)
{
    start->wanted = false;
    Activate();
    // Entering the map makes the player a participant, the one difference from the silent ending
    // in the test above.
    feature->SwitchToFeatureMapView();
    At(Now + Day);
    bool activeWhenShown = true;
    // The flag drops when the manager reports the deactivation, so the check after Run proves that
    // the event was raised and not just that the instance is gone.
    manager->OnFeatureDeactivated.Subscribe([&](const auto&) { activeWhenShown = false; });
    EXPECT_EQ(Run(), "ended");
    EXPECT_FALSE(activeWhenShown);
    EXPECT_FALSE(Active());
}

TEST_F(MapFeatureTest, TheBlackFrameRunsTheMarkedHooksOnceMainFirst)
{
    Activate();
    feature->SwitchToFeatureMapView();
    feature->SwitchToMainMapView();
    // Both switches are pending at this point. The main hook runs first although the feature map
    // was asked for first, so the order is fixed and does not follow the calls.
    FadeToBlack();
    EXPECT_EQ(feature->hooks, "main feature ");
    // A second fade adds nothing, as running the hooks has used up the pending marks.
    FadeToBlack();
    EXPECT_EQ(feature->hooks, "main feature ");
}

TEST_F(MapFeatureTest, MergesOrTheParticipationAndLeaveTheRestToTheFeature)
{
    const auto merged = New<TestState>();
    const auto local = New<TestState>();
    const auto cloud = New<TestState>();
    // Each side sets a different flag: participation reaches the merged state through the base
    // handler, the reward through the override in TestMapFeature.
    local->isParticipating = true;
    cloud->rewardClaimed = true;
    feature->MergeFeatureInstanceStates(merged, local, cloud);
    EXPECT_TRUE(merged->isParticipating);
    EXPECT_TRUE(merged->rewardClaimed);
}

} // namespace
} // namespace fizzmere::map
