/*
 * Gives the screen a reserve of three moves on a level whose goal is out of reach, and follows
 * that reserve to its end. It flies to the score bar, becomes the session's moves when the only
 * move is used, and must keep the offer away until it is used up as well.
 */
#include "liveops/hot_streak/HotStreakLifeSaver.h"

#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/HotStreakLifeSaverUI.h"
#include "level/game_screen/ScoreBar.h"
#include "popups/level/OutOfMovesView.h"
#include "tests/support/GameScreenTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {
namespace {

class HotStreakLifeSaverTest : public GameScreenTest
{
protected:
    static bool OfferShown()
    {
        return static_cast<bool>(ui::UIViewManager::Instance()->FindView<popups::OutOfMovesView>());
    }

    // Searches inactive objects too, as the panel is hidden before it flies in and after it is
    // spent. Returns null if there is no panel.
    static Weak<SceneObject> Panel()
    {
        const auto panel =
            Screen()
                ->HotStreakLifeSaverUI()
                ->Owner()
                ->GetComponentInChildren<liveops::hot_streak::HotStreakLifeSaverMovesPanel>(Inactive::Include);
        return panel ? panel->Owner() : nullptr;
    }
};

TEST_F(HotStreakLifeSaverTest, AReserveIsSpentInPlaceOfTheOfferAndThenTheOfferComes)
{
    BootWith({.moves = 1, .goal = 99});
    ShowScreen();
    WaitForFirstMove();
    const auto bringIn = New<Fiber>(Screen()->HotStreakLifeSaverUI()->AnimateInLifeSaverMoves(3));
    // The reserve counts as soon as the fiber is made, before a frame is stepped and while the
    // panel is still hidden.
    EXPECT_EQ(Screen()->HotStreakLifeSaverUI()->LifeSaverMoves(), 3);
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(Panel()->IsActiveSelf());
    EXPECT_TRUE(StepUntil([&] { return bringIn->IsTerminated(); }));

    // The reserve waits on the score bar, as "+3".
    ASSERT_TRUE(Panel()->IsActiveInHierarchy());
    EXPECT_EQ(Panel()->GetComponentInChildren<ui::UILabel>()->Text(), "+3");
    const Vector3 point = Screen()->UI()->CurrentScoreBar()->LifeSaveMovesPoint()->Position();
    EXPECT_LT(glm::distance(Panel()->Position(), point), 1.0f);

    player.TapCell(YellowGroup);
    // The tap used the level's only move, so the three that are left are the whole reserve.
    ASSERT_TRUE(StepUntil([] { return Session().MovesLeft() == 3; }));
    EXPECT_FALSE(Panel()->IsActiveSelf());
    EXPECT_EQ(Screen()->HotStreakLifeSaverUI()->LifeSaverMoves(), 0);
    EXPECT_EQ(Session().State(), SessionState::Playing);
    EXPECT_FALSE(OfferShown());

    player.Play(drive::LevelPlayer::Skill::Sensible);
    WaitForView("OutOfMovesView");
    // One move of the level and three of the reserve.
    EXPECT_EQ(Session().MovesUsed(), 4);
}

} // namespace
} // namespace fizzmere::level
