/*
 * Drives the real game to the main map, activates a level rush there and checks how its provider
 * puts presents on the level dots. A test usually starts the started-view routine on a fiber,
 * dismisses the start view and then watches three things together: the number of presents, the
 * provider's animation fiber and whether input is disabled. Input is off during the drop and must
 * come back however the drop ends, be it by itself, by being stopped or by the map closing. The
 * remaining tests cover reminders and opening or claiming a present.
 */
#include "game/boot/providers/LevelRushManagerProvider.h"

#include "engine/EngineLog.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "events/level_rush/LevelRushPresent.h"
#include "game/Game.h"
#include "level/data/LevelProxy.h"
#include "level/flows/NormalLevelFlow.h"
#include "liveops/features/FeatureData.h"
#include "liveops/features/FeatureManager.h"
#include "map/MainMapView.h"
#include "meta/level_rush/LevelRushViews.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {
namespace {

using events::LevelRushManager;
using events::LevelRushPresent;
using ui::UICamera;

/// The main map after the story, with the day's level rush just started at level 2.
struct LevelRushOnTheMap : EngineTest
{
    // Serves as the server's time and as the base of the feature's window, which opens 10 seconds
    // before it and closes 86400 seconds, one day, after it.
    static constexpr int Now = 1'800'000'000;

    void SetUp() override
    {
        StartGame();
        drive::Driver driver(false);
        drive::LevelPlayer(driver).PlayStory();
        // The story leads into the start view of a level. Backing out of it gives the plain map,
        // and the next wait also lets the map's startup sequence finish so that it cannot
        // interfere with the rush's own views.
        ASSERT_TRUE(StepUntil([] { return Shows("LevelStartView"); }));
        SettleViews();
        PressBack();
        ASSERT_TRUE(StepUntil([] {
            const auto map = ui::UIViewManager::Instance()->FindView<map::MainMapView>();
            return map && !map->IsStartupSequenceRunning() && !Shows("LevelStartView");
        }));
        SettleViews();

        const auto features = liveops::FeatureManager::Instance();
        // The server time is set before the feature arrives, so that the feature is judged against
        // a moment inside its window.
        features->ServerTimeUpdated(Now);
        auto feature = New<liveops::FeatureData>();
        feature->id = "level-rush-1";
        feature->type = LevelRushManager::Type;
        feature->startUnixTime = Now - 10;
        feature->SetEndUnixTime(Now + 86400);
        feature->maxDuration = 21600;
        liveops::SynchronizationData data;
        data.cloudAvailableFeatures = {feature};
        features->OnReceiveFeaturesFromServer(data);
        rush = liveops::FeatureManager::GetFeatureHandler<LevelRushManager>();
        ASSERT_TRUE(rush);
        // The rush knows its provider through a more general type; the cast gives the tests access
        // to the present count and the animation fiber.
        provider = Cast<LevelRushManagerProvider>(rush->Provider());
        rush->ActivateLevelRush(feature);
        ASSERT_TRUE(rush->HasActiveRush());
    }

    static bool Shows(const std::string& view)
    {
        const auto& views = ui::UIViewManager::Instance();
        // Looks through the whole stack, so a view covered by another still counts as shown.
        // Without a view manager the answer is false.
        return views && std::ranges::count(views->GetViewNameStack(), view) > 0;
    }

    /// Starts the started-view routine and closes the start view as the player does.
    void ShowStartView(bool isReminder)
    {
        // The routine is still running when this method returns: dismissing the view lets it go on
        // to the drop, which the caller then waits for.
        startedView->Start(provider->ShowLevelRushStartedView(isReminder));
        ASSERT_TRUE(StepUntil([] { return Shows("LevelRushStartView"); }));
        SettleViews();
        ui::UIViewManager::Instance()->FindView<meta::LevelRushStartView>()->Dismiss();
    }

    Ref<LevelRushManager> rush;
    Ref<LevelRushManagerProvider> provider;
    // One fiber serves for every start, so a test can run the routine again after it was
    // terminated.
    Ref<Fiber> startedView = New<Fiber>();
};

TEST_F(LevelRushOnTheMap, ThePresentsDropOneAfterAnotherWithoutInputAndWearTheirRewardsSkins)
{
    ShowStartView(false);
    // The count is already 3 while the drop is still going on, which is why input is checked here
    // and the end of the animation is awaited separately.
    ASSERT_TRUE(StepUntil([&] { return provider->NumberOfPresents() == 3; }));
    EXPECT_TRUE(UICamera::InputDisabled());
    ASSERT_TRUE(StepUntil([&] { return provider->AnimationFiber()->IsTerminated() && !UICamera::InputDisabled(); }));

    const auto map = ui::UIViewManager::Instance()->FindView<map::MainMapView>();
    std::vector<std::string> skins;
    for (const Weak<LevelRushPresent>& present :
         map->Streamer().ScrollPanel()->ScrollRoot()->GetComponentsInChildren<LevelRushPresent>())
    {
        skins.push_back(present->Skeleton()->GetSkeleton().SkinName());
        // A present's place is derived in two steps, from reward index to level index to dot. It
        // must stand at the dot's height and 45 in front of it on the z axis.
        const Vector3 dot = map->Streamer().GetDotPosition(rush->GetLevelIndexFromRewardIndex(present->rewardIndex));
        EXPECT_NEAR(present->Owner()->LocalPosition().y, dot.y, 0.5f);
        EXPECT_NEAR(present->Owner()->LocalPosition().z, dot.z - 45, 0.01f);
    }
    EXPECT_EQ(skins, (std::vector<std::string>{"Regular", "Silver", "Gold"}));
    // The rush has rewards 0 to 2; an index beyond them still gets a skin.
    EXPECT_EQ(LevelRushPresent::SkinNameForRewardIndex(3), "Regular");
}

TEST_F(LevelRushOnTheMap, AStoppedDropOrStartedViewGivesTheInputBackOnce)
{
    for (const bool endTheView : {false, true})
    {
        SCOPED_TRACE(endTheView ? "the started view's routine ends" : "the presents go");
        ShowStartView(false);
        ASSERT_TRUE(StepUntil([&] { return provider->NumberOfPresents() == 3 && UICamera::InputDisabled(); }));
        // Gets well into the drop before it is cut short, so that input is held at the moment of
        // stopping.
        Step(20);
        if (endTheView)
            startedView->Terminate();
        else
            provider->DestroyAllPresents();
        Step(3);
        EXPECT_FALSE(UICamera::InputDisabled());
        // Given back once only: a later pair still switches the input off and on.
        UICamera::DisableInput();
        EXPECT_TRUE(UICamera::InputDisabled());
        UICamera::EnableInput();
        EXPECT_FALSE(UICamera::InputDisabled());
        // Clears the map after the pass that ended only the routine, where presents may still be
        // there.
        provider->DestroyAllPresents();
        Step(2);
    }
}

/// A level that opens while the presents drop, as one from outside the map might, closes the map under the drop.
TEST_F(LevelRushOnTheMap, ALevelOpenedDuringTheDropEndsItAndThePresentsStandAgainOnTheReturn)
{
    ShowStartView(false);
    ASSERT_TRUE(StepUntil([&] { return provider->NumberOfPresents() == 3 && UICamera::InputDisabled(); }));
    Step(20);
    level::Flow::Start(New<level::NormalLevelFlow>(
        level::LevelProxy(map::MapIdentifier::Main, {rush->FarthestUnlockedLevelIndex()}), true));
    ASSERT_TRUE(StepUntil([] { return !ui::UIViewManager::Instance()->FindView<map::MainMapView>(); }));
    // Both fibers have to end by themselves once the map under them is gone. One left waiting for
    // a vanished present would hang here.
    ASSERT_TRUE(StepUntil([&] { return provider->AnimationFiber()->IsTerminated() && startedView->IsTerminated(); }));
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), testing::IsEmpty());
    // Losing the map ends the animation but not the rush: it is still active, with no progress
    // and, as -1 says, no reward claimed.
    EXPECT_TRUE(rush->HasActiveRush());
    EXPECT_EQ(rush->Progress(), 0);
    EXPECT_EQ(rush->LatestRewardClaimed(), -1);

    drive::Driver driver(false);
    // The pause button is only tapped once the board is ready for play.
    drive::LevelPlayer(driver).WaitForBoard();
    Tap("GameView/Pause");
    ASSERT_TRUE(StepUntil([] { return Shows("PauseMenuView"); }));
    SettleViews();
    Tap("PauseMenuView/Quit");
    ASSERT_TRUE(StepUntil([] { return Shows("MainMapView"); }));
    ASSERT_TRUE(StepUntil([] { return !UICamera::InputDisabled(); }));
    const auto map = ui::UIViewManager::Instance()->FindView<map::MainMapView>();
    int standing = 0;
    // Inactive presents are included on purpose: a hidden one then fails the active check instead
    // of just lowering the count.
    for (const Weak<LevelRushPresent>& present :
         map->Streamer().ScrollPanel()->ScrollRoot()->GetComponentsInChildren<LevelRushPresent>(Inactive::Include))
    {
        const Vector3 dot = map->Streamer().GetDotPosition(rush->GetLevelIndexFromRewardIndex(present->rewardIndex));
        EXPECT_TRUE(present->Owner()->IsActiveSelf());
        EXPECT_NEAR(present->Owner()->LocalPosition().y, dot.y, 0.5f);
        ++standing;
    }
    EXPECT_EQ(standing, 3);
}

TEST_F(LevelRushOnTheMap, AReminderDropsNothingAndLeavesTheInputOn)
{
    ShowStartView(true);
    // Gives a drop that should not happen time to begin before its absence is checked.
    Step(60);
    EXPECT_EQ(provider->NumberOfPresents(), 0);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(LevelRushOnTheMap, APresentAheadShowsWhatItHoldsAndOneReachedIsClaimed)
{
    rush->SetLatestRewardClaimed(-1);
    // Puts the presents on the map without the start view or the drop, after the reset to -1 has
    // left all three unclaimed.
    const auto presents = rush->SpawnPresentsIfNeeded();
    ASSERT_TRUE(presents && presents->size() == 3);
    // A weak reference, so that the last check can see the present destroyed.
    const Weak<LevelRushPresent> first = (*presents)[0];
    EXPECT_NE(first->TimerText().find(':'), std::string::npos);
    first->ShowInfo();
    ASSERT_TRUE(StepUntil([] { return Shows("LevelRushPresentInfoView"); }));
    SettleViews();
    ui::UIViewManager::Instance()->FindView<meta::LevelRushPresentInfoView>()->Dismiss();
    ASSERT_TRUE(StepUntil([] { return !Shows("LevelRushPresentInfoView"); }));

    // Moving the start two levels back makes the rush look two levels further on, which is enough
    // to reach the first present. The same ShowInfo call then claims reward 0 instead of
    // describing it.
    rush->CustomData()->startLevel = rush->FarthestUnlockedLevelIndex() - 2;
    first->ShowInfo();
    ASSERT_TRUE(StepUntil([] { return Shows("LevelRushRewardView"); }));
    SettleViews();
    EXPECT_EQ(rush->LatestRewardClaimed(), 0);
    // The reward view takes the claimed present off the map.
    Step(2);
    EXPECT_FALSE(first);
}

} // namespace
} // namespace fizzmere::game
