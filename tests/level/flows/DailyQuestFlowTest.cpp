/*
 * Plays a daily quest level on the real game screen, from its start popup through a win or a loss
 * back to the quest path over the main map. Begin boots, starts the flow, notes what the popup
 * shows and stops at the first move; each test then makes the move that decides the level.
 * WaitForThePath checks that the flow has ended and hands over the view it ends on. Lives are
 * compared with the number noted before the flow started, since neither outcome may cost one.
 */
#include "level/flows/DailyQuestFlow.h"

#include "level/analytics/Analytics.h"
#include "level/game_screen/GameView.h"
#include "map/MainMapView.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "meta/daily_quests/DailyQuestView.h"
#include "popups/widgets/DialogFrame.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

#include <algorithm>

namespace fizzmere::level {
namespace {

using meta::DailyQuestManager;
using ui::UIViewManager;

class DailyQuestFlowTest : public GameScreenTest
{
protected:
    /// The first quest's level, played from its start popup.
    void Begin(LevelDesign design, bool showLevelStartViewOnClose = false)
    {
        // Puts the test's board in place of the first quest's level, whatever asset the caller
        // named. This has to happen before booting with the design.
        design.asset = "Levels/DailyQuest1";
        BootWith(design);
        livesAtStart = Lives();
        level = DailyQuestManager::Instance()->CurrentQuestLevel();
        // A failure here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(level.IsValid());
        Flow::Start(New<DailyQuestFlow>(level, showLevelStartViewOnClose));
        WaitForView("LevelStartView");
        // The popup's texts are copied now, because tapping Play leaves the popup and only the
        // strings are kept for the test.
        const Weak<SceneObject> start = UIViewManager::Instance()->GetTopLayerView()->Owner();
        startTitle = start->FindDescendant("Frame")->GetComponent<popups::DialogFrame>()->Title();
        startGoal = start->FindDescendant("NextGoal")->GetComponent<ui::UILabel>()->Text();
        Tap("LevelStartView/Play");
        WaitForFirstMove();
        // Taken during play, to compare with the empty stack expected once the flow is over.
        subContexts = Analytics::Instance()->GetSubContextStackAsString();
    }

    /// The flow ends on the path, over the main map.
    static Weak<meta::DailyQuestView> WaitForThePath()
    {
        // The flow has to end first, so that the view found afterwards is the one it leaves
        // behind.
        EXPECT_TRUE(StepUntil([] { return !Flow::Current(); }));
        WaitForView("DailyQuestView");
        return UIViewManager::Instance()->FindView<meta::DailyQuestView>();
    }

    // Looks through the whole stack, so a view covered by another one also counts.
    static bool Shows(std::string_view name)
    {
        const std::vector<std::string> stack = UIViewManager::Instance()->GetViewNameStack();
        return std::ranges::find(stack, name) != stack.end();
    }

    LevelProxy level;
    int livesAtStart = 0;
    std::string subContexts;
    std::string startTitle;
    std::string startGoal;
};

TEST_F(DailyQuestFlowTest, AWinLeavesItsRewardAndShowsTheCompletedPopupBeforeThePath)
{
    // Passes true for showLevelStartViewOnClose, which must reach the path view at the very end of
    // the flow.
    Begin({}, true);
    EXPECT_EQ(startTitle, "Daily Quest");
    EXPECT_EQ(startGoal, "");
    EXPECT_EQ(subContexts, "Level1");
    player.TapCell(YellowGroup);

    // No result view: the completed popup comes over the map.
    WaitForView("DailyQuestCompletedView");
    EXPECT_TRUE(UIViewManager::Instance()->FindView<map::MainMapView>());
    EXPECT_FALSE(UIViewManager::Instance()->FindView<GameView>());
    // The reward is still pending while the popup is up, so the flow leaves it to be collected
    // later.
    EXPECT_TRUE(DailyQuestManager::Instance()->HasPendingReward());
    EXPECT_TRUE(DailyQuestManager::Instance()->HasQuestCooldown());

    Tap("DailyQuestCompletedView/Ok");
    const Weak<meta::DailyQuestView> path = WaitForThePath();
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->ShowLevelStartViewOnClose());
    EXPECT_EQ(Lives(), livesAtStart);
    EXPECT_EQ(Analytics::Instance()->GetSubContextStackAsString(), "");
}

TEST_F(DailyQuestFlowTest, ALossCostsNoLifeShowsNoFailedPopupAndLeavesNoReward)
{
    // One move cannot reach a goal of 99, so the single tap is bound to run out of moves.
    Begin({.moves = 1, .goal = 99});
    player.TapCell(YellowGroup);
    WaitForView("OutOfMovesView");
    Tap("OutOfMovesView/GiveUp");

    const Weak<meta::DailyQuestView> path = WaitForThePath();
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->ShowLevelStartViewOnClose());
    EXPECT_FALSE(Shows("LevelFailedView"));
    EXPECT_FALSE(Shows("DailyQuestCompletedView"));
    EXPECT_EQ(Lives(), livesAtStart);
    EXPECT_FALSE(DailyQuestManager::Instance()->HasPendingReward());
    // A loss does not advance the quest: index 0 is still current and can be played again.
    EXPECT_EQ(DailyQuestManager::Instance()->CurrentQuestIndex(), 0);
}

} // namespace
} // namespace fizzmere::level
