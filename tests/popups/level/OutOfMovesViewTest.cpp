/*
 * Tests the popup offered when a session runs out of moves or its bombs time out: buying a
 * continue, giving up, and the texts and frame size it shows. The fixture puts a session into the
 * wanted state, shows the view for it and records analytics events. Double and conflicting taps
 * check that the first decision stands, with coin amounts and event counts as the evidence.
 */
#include "popups/level/OutOfMovesView.h"

#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/DialogFrame.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/HotStreaks.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

namespace {

using SessionState = board::LevelSession::SessionState;

class OutOfMovesViewTest : public BootedGameTest
{
protected:
    OutOfMovesViewTest()
    {
        BootGame();
        StepSeconds(2);
        inventory = player_state::InventoryManager::Instance();
        // Wraps the analytics service that the booted game uses, so booting has to come first.
        analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    }

    // The state is set before the session is handed over, because the view's title and text depend
    // on it. Without arguments this is the second main level, out of moves.
    void Show(SessionState state = SessionState::NoMoreMoves,
              level::LevelProxy level = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(1))
    {
        session = New<board::LevelSession>(level);
        session->SetState(state);
        shown = ui::UIViewManager::Instance()->ShowView<OutOfMovesView>({session});
        SettleViews();
    }

    Weak<SceneObject> Part(std::string_view name) const { return shown->View()->Owner()->FindDescendant(name); }
    // Counts the recorded events whose name matches exactly.
    int CountEvents(std::string_view name) const
    {
        return static_cast<int>(std::ranges::count(analytics->Names(), name));
    }

    Weak<player_state::InventoryManager> inventory;
    Ref<RecordingAnalytics> analytics;
    Ref<board::LevelSession> session;
    Ref<ui::UIViewState> shown;
};

} // namespace

TEST_F(OutOfMovesViewTest, ABoughtContinueIsPaidOnceAndNotUndoneByGivingUp)
{
    inventory->SetAmount("Coin", 500, {});
    Show();
    EXPECT_EQ(Part("Buy")->GetComponentInChildren<ui::UILabel>()->Text(), "Keep Playing   70[C]");
    // Two taps must cost one price: 500 minus 70 is 430, with a single economy event.
    Tap("OutOfMovesView/Buy");
    Tap("OutOfMovesView/Buy");
    Step();
    // The coins are still flying.
    Tap("OutOfMovesView/GiveUp");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 5));
    EXPECT_TRUE(shown->ClosedWith(OutOfMovesView::Bought));
    EXPECT_EQ(inventory->Coins(), 430);
    EXPECT_EQ(CountEvents("economyChange"), 1);
    EXPECT_EQ(analytics->Last("economyChange").Get("SourceCategory").ToString(), "Continue");
    // Level index 1 is reported by its displayed number, 2.
    EXPECT_EQ(analytics->Last("economyChange").Get("SourceDetails").ToString(), "Level 2");
}

TEST_F(OutOfMovesViewTest, GivingUpClosesOnceAfterTheDelayAndBuysNothing)
{
    inventory->SetAmount("Coin", 500, {});
    Show();
    // The first tap decides. The second must not close the view early or twice, and the buy tap
    // must not spend coins while the closing is pending.
    Tap("OutOfMovesView/GiveUp");
    Tap("OutOfMovesView/GiveUp");
    Tap("OutOfMovesView/Buy");
    // The two waits add up: still open after half a second, closed before a full second has
    // passed.
    EXPECT_FALSE(StepUntil([&] { return shown->HasClosed(); }, 0.5f));
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 0.5f));
    EXPECT_TRUE(shown->ClosedWith(OutOfMovesView::GaveUp));
    EXPECT_EQ(inventory->Coins(), 500);
}

TEST_F(OutOfMovesViewTest, TooFewCoinsLeaveTheViewOpenToTryAgain)
{
    // One coin less than the price of 70, so the tap leads to the shop and the view stays open
    // behind it.
    inventory->SetAmount("Coin", 69, {});
    Show();
    Tap("OutOfMovesView/Buy");
    SettleViews();
    Tap("ShopView/Close");
    SettleViews();
    EXPECT_FALSE(shown->HasClosed());
    EXPECT_EQ(inventory->Coins(), 69);

    // Exactly the price is enough and leaves zero coins. It also shows that the failed attempt did
    // not lock the buy button.
    inventory->SetAmount("Coin", 70, {});
    Tap("OutOfMovesView/Buy");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 5));
    EXPECT_TRUE(shown->ClosedWith(OutOfMovesView::Bought));
    EXPECT_EQ(inventory->Coins(), 0);
}

TEST_F(OutOfMovesViewTest, TheTitleAndTheTextFollowTheSessionsState)
{
    struct Case
    {
        SessionState state;
        std::string title;
        const char* shownText;
        const char* hiddenText;
    };
    // Both texts exist in the view, and the state decides which one is active, so each case checks
    // the shown and the hidden one.
    for (const Case& c : {Case{SessionState::NoMoreMoves, "Out of moves!", "Text", "BombsText"},
                          Case{SessionState::BombsTimedOut, "Bombs are about to explode!", "BombsText", "Text"}})
    {
        Show(c.state);
        EXPECT_EQ(Part("Frame")->GetComponent<DialogFrame>()->Title(), c.title);
        EXPECT_TRUE(Part(c.shownText)->IsActiveSelf());
        EXPECT_FALSE(Part(c.hiddenText)->IsActiveSelf());
        ui::UIViewManager::Instance()->CloseAll();
        SettleViews();
    }
}

TEST_F(OutOfMovesViewTest, AHotStreakAtStakeOnAMainLevelIsWarnedOfInATallerFrame)
{
    StartExtraMovesHotStreak(1);
    const auto streak = liveops::FeatureManager::GetFeatureHandler<liveops::hot_streak::HotStreakManager>();
    ASSERT_TRUE(streak->IsHotStreakActive());

    struct Case
    {
        std::string_view what;
        int wins;
        level::LevelProxy level;
        bool warned;
    };
    // The order of the cases matters, because the streak's progress is only ever raised here. The
    // case without wins comes first. The daily quest then runs with the same one win as the case
    // before it, so the kind of level alone explains the missing warning.
    const level::LevelProxy mainLevel = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(1);
    for (const Case& c : {Case{"no wins yet", 0, mainLevel, false}, Case{"a win at stake", 1, mainLevel, true},
                          Case{"a daily quest", 1, level::LevelProxy(map::MapIdentifier::Daily, {0}), false}})
    {
        SCOPED_TRACE(c.what);
        // Adds progress until the wanted number of wins is reached; for zero wins, or when it is
        // already reached, nothing is added.
        while (streak->Progress() < c.wins)
            streak->IncreaseProgress(10);
        Show(SessionState::NoMoreMoves, c.level);
        EXPECT_EQ(Part("HotStreakWarning")->IsActiveSelf(), c.warned);
        // The width stays at 560, and the warning adds 80 to the height, from 420 to 500.
        EXPECT_EQ(Part("Frame")->GetComponent<ui::UIElement>()->Size(), Vector2(560, c.warned ? 500 : 420));
        ui::UIViewManager::Instance()->CloseAll();
        SettleViews();
    }
}

} // namespace fizzmere::popups
