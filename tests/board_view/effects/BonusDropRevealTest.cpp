#include "board/rules/LevelSimulation.h"
#include "board/rules/components/Colorable.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"

#include <algorithm>

namespace fizzmere::board_view {
namespace {

/// The fortune cat of a collected bonus drop flies to the middle of the screen, over the board, often just as the
/// board comes to rest.
class BonusDropRevealTest : public level::GameScreenTest
{
protected:
    /// As the game screen does when a drop in the lower right corner of the board is collected.
    void RevealDropOnRestingBoard()
    {
        BootWith({.moves = 9, .goal = 99});
        ShowScreen();
        WaitForFirstMove();
        const Vector3 drop(Vector2(Screen()->Simulation()->WorldPositionFromLocation({1, -1})), -100);
        reveal =
            EffectPool::Instance()->SpawnEffect(EffectNames::BonusDropCollectedEffect, {}, Screen()->Owner()->Layer(),
                                                {board::Colorable::ColorType::Blue, Any(drop)});
        Step(20);
        ASSERT_TRUE(IsShowing());
        ASSERT_FALSE(Screen()->Simulation()->IsRunning());
    }

    bool IsShowing() const
    {
        const std::vector<Weak<SpawnedEffect>> running = EffectPool::Instance()->RunningEffects();
        return std::ranges::find(running, reveal) != running.end();
    }

    Weak<SpawnedEffect> reveal;
};

TEST_F(BonusDropRevealTest, TheBoardUnderTheCatTakesTheFirstTapWhichAlsoEndsTheCat)
{
    ASSERT_NO_FATAL_FAILURE(RevealDropOnRestingBoard());
    player.TapCell(YellowGroup);
    EXPECT_FALSE(IsShowing());
    player.WaitForBoard();
    EXPECT_EQ(Session().MovesUsed(), 1);
}

TEST_F(BonusDropRevealTest, ATapBesideTheBoardEndsTheCatAndMakesNoMove)
{
    ASSERT_NO_FATAL_FAILURE(RevealDropOnRestingBoard());
    Tap(Vector2(20, 480));
    EXPECT_FALSE(IsShowing());
    EXPECT_EQ(Session().MovesUsed(), 0);
}

} // namespace
} // namespace fizzmere::board_view
