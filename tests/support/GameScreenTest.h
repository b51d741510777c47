#pragma once

#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "level/game_screen/GameView.h"
#include "tests/support/BootedGameTest.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"

namespace fizzmere::level {

/// The booted game on a screen of 640 x 960, with a small level that is played through the real input path.
class GameScreenTest : public BootedGameTest
{
protected:
    using SessionState = board::LevelSession::SessionState;

    /// The level's top row is three yellow wafers, and nothing yellow spawns: a goal of 3 is won by tapping it, and a
    /// larger one is never won.
    struct LevelDesign
    {
        int moves = 4;
        int goal = 3;
        /// Further members of the level's asset, each followed by a comma.
        std::string extra;
        std::string asset = "Levels/Level01";
    };

    static constexpr board::Point YellowGroup{0, 1};

    void BootWith(const LevelDesign& design);
    static LevelProxy MainLevel(int index);

    /// Shows the screen without a flow, and stops before its first step.
    void ShowScreen(int levelIndex = 0);
    /// Through the intro and the objective popup.
    void WaitForFirstMove();

    static Weak<GameView> Screen();
    static board::LevelSession& Session() { return *Screen()->Session(); }
    static int Lives();

    /// Steps until the view of that name is on top and takes input.
    static void WaitForView(std::string_view name);

    int CountEvents(board::GameEventType type) const;
    int CountEffects(std::string_view name) const;

    drive::Driver driver{false};
    drive::LevelPlayer player{driver};
    Ref<GameViewParameters> parameters = New<GameViewParameters>();
    /// Of a screen that ShowScreen showed.
    int playEndedCount = 0;

private:
    std::vector<int> events;
    std::vector<std::string> effects;
};

} // namespace fizzmere::level
