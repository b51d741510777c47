/*
 * Plays the hunt through the booted game: its map, the chest, the ended message, the button bar
 * and the chest's info. Most tests write the progress into the instance record and then open the
 * hunt's map, because arriving there decides whether the chest or the ended message appears.
 * Claiming or expiring ends the hunt, which shows in the coins and in the tier and group of the
 * type record. View changes run over several frames behind a fade, so the tests step until the
 * view is there and the fade is over before they go on.
 */
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "events/treasure_hunt/TreasureHuntMapView.h"
#include "events/treasure_hunt/TreasureHuntRewardInfoView.h"
#include "events/treasure_hunt/TreasureHuntRewardView.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapView.h"
#include "map/elements/MapDot.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/lives/NoMoreLivesView.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ReadableTexts.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {
namespace {

using ui::UIViewManager;

/// The booted game with a hunt of two days on the stand-in backend, started and entered as through its side button.
class TreasureHuntMap : public OnlineGameTest
{
protected:
    // The hunt is scheduled before the boot and synchronized after it, so the activation at the
    // end finds it received. It stays on offer for 259200 seconds, three days, but a started hunt
    // lasts 172800, two days.
    void SetUp() override
    {
        backend.ScheduleFeature(*ParseJsonMap(
            R"({"id": "treasure-hunt-{n}", "type": "treasure-hunt", "season": true, "lasting": 259200,
                "maxDuration": 172800, "meta": {"levelSetOverrideIndex": 0, "ThemedTreasureHuntAssetBundleName": ""},
                "metaVersion": 3})"));
        BootOnline();
        Synchronize();
        level::MainProgressionManager::Instance()->Developer_CompleteLevels(10, 1, false);
        ASSERT_TRUE(liveops::FeatureManager::Instance()->ActivateFeature(Hunt()));
    }

    static Ref<TreasureHuntManager> Hunt() { return liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>(); }
    static int Coins() { return player_state::InventoryManager::Instance()->GetAmount("Coin"); }

    template <class T>
    static bool Shown()
    {
        return static_cast<bool>(UIViewManager::Instance()->FindView<T>());
    }

    // The map can be found while the fade is still running, so both are awaited. A failed
    // assertion leaves only this helper, and the calling test carries on.
    static void EnterTheMap()
    {
        Hunt()->SwitchToFeatureMapView();
        ASSERT_TRUE(StepUntil([] { return Shown<TreasureHuntMapView>() && !UIViewManager::Instance()->IsFading(); }));
        SettleViews();
    }

    /// Claims the chest on its view and waits for the main map.
    static void ClaimTheChest()
    {
        // Held weakly because the view goes away while the helper waits for the main map.
        const Weak<TreasureHuntRewardView> view = UIViewManager::Instance()->FindView<TreasureHuntRewardView>();
        view->Claim();
        // The second call acts as a double tap, which must neither pay again nor disturb the
        // closing.
        view->Claim();
        ASSERT_TRUE(StepUntil(
            [] {
                return Shown<map::MainMapView>() && !Shown<TreasureHuntRewardView>() &&
                       !UIViewManager::Instance()->IsFading();
            },
            20));
        SettleViews();
    }

    /// Both clocks, past the hunt's end.
    void PassTheEnd()
    {
        // Passes the two days by a minute. That is 172860 seconds, still inside the three days on
        // offer, so it is the hunt's own duration that runs out.
        Time::Skip(172800 + 60);
        backend.Skip(172800 + 60);
        StepSeconds(1.5f);
    }
};

TEST_F(TreasureHuntMap, EveryLevelWonOpensTheChestOnArrivalEvenAfterARestartAndPaysItOnce)
{
    // The last level was won and saved, but the game ended before the map came back with the chest to show.
    Hunt()->InstanceCustomData()->farthestCompletedLevel = 3;
    // Read before the map opens, because the chest pays as soon as its view appears and not when
    // it is claimed there.
    const int coins = Coins();
    EnterTheMap();
    ASSERT_TRUE(StepUntil([] { return Shown<TreasureHuntRewardView>(); }));
    SettleViews();
    // The coins and the claim mark are in place before the player touches the chest, so quitting
    // at this point loses nothing and cannot pay twice.
    EXPECT_EQ(Coins(), coins + 250);
    EXPECT_TRUE(Hunt()->InstanceCustomData()->rewardClaimed);

    ClaimTheChest();
    EXPECT_FALSE(ui::UICamera::InputDisabled());
    // Claiming on the view adds no coins: the total is still the starting amount plus 250.
    EXPECT_EQ(Coins(), coins + 250);
    EXPECT_FALSE(liveops::FeatureManager::Instance()->HasActiveFeature(Hunt()));
    EXPECT_EQ(Hunt()->TypeCustomData()->difficultyTier, 1);
    EXPECT_EQ(Hunt()->TypeCustomData()->levelGroup, 1);
}

TEST_F(TreasureHuntMap, TheLastLevelWonAfterTheTimeRanOutStillOpensTheChest)
{
    // Index 3 is the last of the four levels, so only the chest is left when the time runs out.
    // The expiry must not forfeit it.
    Hunt()->InstanceCustomData()->farthestCompletedLevel = 3;
    PassTheEnd();
    EnterTheMap();
    ASSERT_TRUE(StepUntil([] { return Shown<TreasureHuntRewardView>(); }));
    ClaimTheChest();
    EXPECT_FALSE(Shown<popups::MessageBoxView>());
    EXPECT_EQ(Hunt()->TypeCustomData()->difficultyTier, 1) << "a claimed hunt is won";
}

TEST_F(TreasureHuntMap, AnExpiredHuntOnItsMapEndsLostWithTheEndedMessage)
{
    // Two of four levels are done, so there is no chest to open when the time is up.
    Hunt()->InstanceCustomData()->farthestCompletedLevel = 1;
    EnterTheMap();
    PassTheEnd();
    // Switching to the view that is already open makes the map arrive anew, this time with the
    // hunt expired. The next level is passed as both levels of the init data.
    UIViewManager::Instance()->FadeAndSwitchView<TreasureHuntMapView>(
        {Any(map::MapViewInitData{Hunt()->GetNextLevel(), Hunt()->GetNextLevel(), "treasure-hunt", true})});
    ASSERT_TRUE(StepUntil([] { return Shown<popups::MessageBoxView>(); }));
    SettleViews();
    EXPECT_FALSE(Shown<TreasureHuntRewardView>());
    EXPECT_FALSE(liveops::FeatureManager::Instance()->HasActiveFeature(Hunt()));
    // A lost hunt still moves the group on, while the tier stays at its lower bound of 0.
    EXPECT_EQ(Hunt()->TypeCustomData()->levelGroup, 1);
    EXPECT_EQ(Hunt()->TypeCustomData()->difficultyTier, 0);
    Tap("MessageBoxView/Button0");
    ASSERT_TRUE(StepUntil([] { return Shown<map::MainMapView>() && !Shown<TreasureHuntMapView>(); }));
}

TEST_F(TreasureHuntMap, AHuntEndedElsewhereIsNeitherClaimedNorEndedAgainOnItsMap)
{
    Hunt()->InstanceCustomData()->farthestCompletedLevel = 3;
    // Ends the hunt unclaimed although every level is won. That counts as one loss and takes the
    // group from 0 to 1.
    liveops::FeatureManager::Instance()->DeactivateFeature(Hunt());
    PassTheEnd();
    const int coins = Coins();
    UIViewManager::Instance()->FadeAndSwitchView<TreasureHuntMapView>();
    ASSERT_TRUE(StepUntil([] { return Shown<TreasureHuntMapView>() && !UIViewManager::Instance()->IsFading(); }));
    // Gives a late message or chest time to appear, since the checks below expect that nothing
    // comes.
    StepSeconds(2);
    EXPECT_FALSE(Shown<popups::MessageBoxView>());
    EXPECT_FALSE(Shown<TreasureHuntRewardView>());
    EXPECT_EQ(Coins(), coins);
    // A second ending on arrival would have made this 2.
    EXPECT_EQ(Hunt()->TypeCustomData()->levelGroup, 1) << "one end, counted once";
}

TEST_F(TreasureHuntMap, ItsBarOffersLivesOnlyWithoutAnyAndTheBackKeyLeadsToTheMainMap)
{
    EnterTheMap();
    const Weak<TreasureHuntMapButtonView> bar = UIViewManager::Instance()->FindView<TreasureHuntMapButtonView>();
    ASSERT_TRUE(bar);
    // The player still has lives here, so the tap must open nothing.
    bar->LifeBarClicked();
    SettleViews();
    EXPECT_FALSE(Shown<popups::NoMoreLivesView>());

    player_state::InventoryManager::Instance()->SetAmount("Life", 0, {});
    bar->LifeBarClicked();
    SettleViews();
    ASSERT_TRUE(Shown<popups::NoMoreLivesView>());
    // The popup is closed first so that the back key acts on the hunt's map and not on the popup.
    UIViewManager::Instance()->FindView<popups::NoMoreLivesView>()->Close(0);
    SettleViews();

    PressBack();
    ASSERT_TRUE(StepUntil([] { return Shown<map::MainMapView>() && !UIViewManager::Instance()->IsFading(); }));
    EXPECT_FALSE(Shown<TreasureHuntMapView>());
}

// As the map opens on the first level, the trail and the chest at its end lie clear of the bar and the home button.
TEST_F(TreasureHuntMap, TheTrailAndItsChestLieClearOfTheBarOnEveryScreen)
{
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
    {
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        // Resized before the map is entered, so each round opens the map at the new size. The
        // sizes cover two portrait shapes and a landscape one.
        Screen::Resize(screen.x, screen.y);
        SettleViews();
        EnterTheMap();
        const Weak<TreasureHuntMapView> map = UIViewManager::Instance()->FindView<TreasureHuntMapView>();
        const Weak<TreasureHuntMapButtonView> bar = UIViewManager::Instance()->FindView<TreasureHuntMapButtonView>();
        ASSERT_TRUE(map && bar);
        std::vector<Weak<SceneObject>> marks;
        for (const Weak<map::MapDotBase>& dot : map->Owner()->GetComponentsInChildren<map::MapDotBase>())
            marks.push_back(dot->Owner());
        // Without any marks the overlap check below would pass without testing anything.
        EXPECT_FALSE(marks.empty());
        // Each covered mark becomes a failure of its own, and the scoped trace adds the screen
        // size to it.
        for (const std::string& covered : MarksUnder(*map, marks, *bar, {"TopBar", "Back"}))
            ADD_FAILURE() << covered;

        // Returns to the main map so that the next round enters the hunt's map afresh.
        PressBack();
        ASSERT_TRUE(StepUntil([] { return Shown<map::MainMapView>() && !UIViewManager::Instance()->IsFading(); }));
    }
}

TEST_F(TreasureHuntMap, AChestOpeningCutShortGivesTheInputBack)
{
    // Shown directly, without the map or any finished level, because only the input lock matters
    // here.
    UIViewManager::Instance()->ShowView<TreasureHuntRewardView>();
    SettleViews();
    const Weak<TreasureHuntRewardView> reward = UIViewManager::Instance()->FindView<TreasureHuntRewardView>();
    reward->Claim();
    // The claim locks the input while the chest opens. Two steps are enough to be inside that
    // stretch and not past it.
    Step(2);
    EXPECT_TRUE(ui::UICamera::InputDisabled());
    // Closing the view cuts the opening short, so the lock has to be released on this path as well
    // as at the normal end.
    reward->Close(0);
    SettleViews();
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

TEST_F(TreasureHuntMap, TheChestsInfoClosesOnTheHuntsMapAndOpensItFromTheMainMap)
{
    // The false argument is for showing the info away from the hunt's map: its button then leads
    // to that map.
    UIViewManager::Instance()->ShowView<TreasureHuntRewardInfoView>({Any(false)});
    SettleViews();
    Tap("TreasureHuntRewardInfoView/Go");
    ASSERT_TRUE(StepUntil([] { return Shown<TreasureHuntMapView>() && !UIViewManager::Instance()->IsFading(); }));
    SettleViews();
    EXPECT_FALSE(Shown<TreasureHuntRewardInfoView>());

    // Without an argument the same button only closes the info. The checks below also rule out a
    // fade, which would mean the map was being loaded again.
    UIViewManager::Instance()->ShowView<TreasureHuntRewardInfoView>();
    SettleViews();
    const std::string shownTime = UIViewManager::Instance()
                                      ->FindView<TreasureHuntRewardInfoView>()
                                      ->Owner()
                                      ->FindDescendant("Time")
                                      ->GetComponentInChildren<ui::UILabel>()
                                      ->Text();
    EXPECT_FALSE(shownTime.empty());
    Tap("TreasureHuntRewardInfoView/Go");
    SettleViews();
    EXPECT_FALSE(Shown<TreasureHuntRewardInfoView>());
    EXPECT_TRUE(Shown<TreasureHuntMapView>());
    EXPECT_FALSE(UIViewManager::Instance()->IsFading());
}

} // namespace
} // namespace fizzmere::events
