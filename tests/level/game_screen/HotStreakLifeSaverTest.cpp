#include "foundation/fibers/Fiber.h"
#include "level/game_screen/HotStreakLifeSaverUI.h"
#include "popups/level/OutOfMovesView.h"
#include "tests/support/GameScreenTest.h"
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
};

TEST_F(HotStreakLifeSaverTest, AReserveIsSpentInPlaceOfTheOfferAndThenTheOfferComes)
{
    BootWith({.moves = 1, .goal = 99});
    ShowScreen();
    WaitForFirstMove();
    const auto bringIn = New<Fiber>(Screen()->LifeSaver()->AnimateInLifeSaverMoves(3));
    EXPECT_EQ(Screen()->LifeSaver()->LifeSaverMoves(), 3);
    EXPECT_TRUE(StepUntil([&] { return bringIn->IsTerminated(); }));

    player.TapCell(YellowGroup);
    ASSERT_TRUE(StepUntil([] { return Session().MovesLeft() == 3; }));
    EXPECT_EQ(Screen()->LifeSaver()->LifeSaverMoves(), 0);
    EXPECT_EQ(Session().State(), SessionState::Playing);
    EXPECT_FALSE(OfferShown());

    player.Play(drive::LevelPlayer::Skill::Sensible);
    WaitForView("OutOfMovesView");
    EXPECT_EQ(Session().MovesUsed(), 4);
}

} // namespace
} // namespace fizzmere::level
