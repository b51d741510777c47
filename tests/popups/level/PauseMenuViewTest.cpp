/*
 * Checks that the pause menu shows the level's title, switches music and sound effects, and closes
 * with a result that depends on the button. Settings changed in the first showing are expected
 * again in the later ones.
 */
#include "popups/level/PauseMenuView.h"

#include "board/session/LevelSession.h"
#include "board_view/audio/AudioManager.h"
#include "level/data/MainProgressionManager.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

namespace {

using Result = PauseMenuView::Result;

class PauseMenuViewTest : public BootedGameTest
{
protected:
    PauseMenuViewTest()
    {
        BootGame();
        StepSeconds(2);
    }

    // Returns the state of the showing instead of storing it, so a test can hold several at once.
    // Each call creates a new session for the second level.
    Ref<ui::UIViewState> Show() const
    {
        const auto session =
            New<board::LevelSession>(level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(1));
        const auto shown = ui::UIViewManager::Instance()->ShowView<PauseMenuView>({session});
        SettleViews();
        return shown;
    }
};

} // namespace

TEST_F(PauseMenuViewTest, ItNamesTheLevelSwitchesTheSoundsAndClosesByTheButton)
{
    const auto audio = board_view::AudioManager::Instance();
    // Sound effects are switched off before the menu opens, so the toggle must start off. One tap
    // on each toggle then leaves music off and sound effects on.
    audio->SetSoundEffectsActive(false);
    const auto shown = Show();
    EXPECT_EQ(shown->View()->Owner()->FindDescendant("Frame")->GetComponent<DialogFrame>()->Title(), "Level 2");
    EXPECT_FALSE(shown->View()->Owner()->FindDescendant("Sound")->GetComponent<ButtonToggle>()->IsOn());

    Tap("PauseMenuView/Music");
    Tap("PauseMenuView/Sound");
    StepSeconds(0.5f);
    EXPECT_FALSE(audio->MusicActive());
    EXPECT_TRUE(audio->SoundEffectsActive());

    struct Case
    {
        const char* button;
        Result result;
    };
    // Continue and the close button mean the same; only quitting leads to the map.
    for (const Case& c :
         {Case{"Continue", Result::Dismiss}, Case{"Close", Result::Dismiss}, Case{"Quit", Result::GoToMap}})
    {
        SCOPED_TRACE(c.button);
        const auto menu = Show();
        EXPECT_FALSE(menu->View()->Owner()->FindDescendant("Music")->GetComponent<ButtonToggle>()->IsOn());
        Tap(std::string("PauseMenuView/") + c.button);
        ASSERT_TRUE(StepUntil([&] { return menu->HasClosed(); }, 2));
        EXPECT_TRUE(menu->ClosedWith(c.result));
    }
}

} // namespace fizzmere::popups
