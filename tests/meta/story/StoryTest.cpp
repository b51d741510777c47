/*
 * Starts the whole game as a new player would and follows the story from its intro through the
 * first level and the outro to the map. Each test waits until the intro is on the view stack and
 * then takes one way out of it: playing, signing in, tapping the scene, or skipping. The replay
 * test leaves the first pass to the level player and opens the story again from the map. Whether
 * the story is running is read from the current flow, and its result from the first level of the
 * database.
 */
#include "core/Error.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "game/Game.h"
#include "game/boot/RequestControl.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/Flow.h"
#include "map/MainMapButtonsView.h"
#include "map/MainMapView.h"
#include "map/avatars/MapAvatar.h"
#include "map/avatars/MapAvatarController.h"
#include "map/avatars/PlayerAvatarMapLocation.h"
#include "map/elements/MapDot.h"
#include "map/elements/SideCloudController.h"
#include "meta/story/StoryFlow.h"
#include "meta/story/StoryIntroView.h"
#include "meta/story/StoryOutroView.h"
#include "popups/level/LevelStartView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {
namespace {

using level::MainProgressionManager;
using ui::UIViewManager;

/// The whole game, as a player starts it.
struct Story : EngineTest
{
    static void BootGame() { game::StartGame(); }

    // The story is played in the level with index 0.
    static level::LevelProxy StoryLevel() { return MainProgressionManager::Instance()->GetDatabase()->GetLevel(0); }

    static bool IsShown(std::string_view view)
    {
        // The view manager can still be null while the game boots, and the waits ask from the
        // first frame on.
        const auto& views = UIViewManager::Instance();
        return views && std::ranges::count(views->GetViewNameStack(), view) > 0;
    }

    // The cast gives null when there is no flow or a different one, so both count as the story
    // being over.
    static bool StoryRuns() { return static_cast<bool>(As<StoryFlow>(level::Flow::Current())); }

    /// Counts the outros, to show that the intro hands over exactly once.
    void CountOutros()
    {
        // Subscribe only once a view is on the screen: the view manager has to exist. The
        // comparison adds 1 for an outro and 0 for any other view.
        UIViewManager::Instance()->OnViewWillAppear.Subscribe(
            [this](ui::UIView& view) { outros += view.Name() == "StoryOutroView"; });
    }

    drive::Driver driver{false};
    // The player keeps to the driver above it, and members are built in the order of their
    // declaration, so the driver must come first.
    drive::LevelPlayer player{driver};
    int outros = 0;
};

TEST_F(Story, ASignInThatEndsWithoutAPlayerLeavesTheIntroAndItsButton)
{
    BootGame();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryIntroView"); }));
    // Time for the intro to play up to the point where it offers its buttons.
    StepSeconds(9);
    const Weak<SceneObject> login =
        UIViewManager::Instance()->FindView<StoryIntroView>()->Owner()->FindDescendant("Login");
    ASSERT_TRUE(login->IsActiveSelf()) << "Offered while nobody is signed in";
    Tap("StoryIntroView/Login/Button");
    // The tap may lead to the login view or to an info view instead, and the test accepts both.
    ASSERT_TRUE(StepUntil([] { return IsShown("LoginView") || IsShown("InfoView"); }, 5));
    StepSeconds(1.5f);
    Tap("Close");
    StepSeconds(1.5f);
    // Closing the info view can leave the login view open, which then needs a close of its own.
    if (IsShown("LoginView"))
    {
        Tap("LoginView/Close");
        StepSeconds(1.5f);
    }
    EXPECT_FALSE(IsShown("LoginView"));
    EXPECT_TRUE(IsShown("StoryIntroView"));
    EXPECT_TRUE(StoryRuns());
    EXPECT_TRUE(login->IsActiveSelf());
}

TEST_F(Story, ANewPlayerPlaysTheFirstLevelInTheStoryAndLandsOnTheMapWithThreeStars)
{
    // Portrait matters further down: the check that no clouds are left holds for this orientation.
    Screen::Resize(540, 960);
    BootGame();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryIntroView"); }));
    CountOutros();
    EXPECT_TRUE(StoryRuns());
    StepSeconds(9);
    SaveScreenshot("story-intro-540");

    player.PlayStoryLevel();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryOutroView"); }));
    StepSeconds(3);
    SaveScreenshot("story-outro-540");
    ASSERT_TRUE(StepUntil([] { return !StoryRuns(); }, 60));

    EXPECT_EQ(outros, 1);
    // The story ends exactly on the third threshold, the list being counted from 0, and that makes
    // three stars.
    EXPECT_EQ(StoryLevel().Points(), StoryLevel().StarThresholds().at(2));
    EXPECT_EQ(StoryLevel().Stars(), 3);
    EXPECT_FALSE(IsShown("GameView"));
    EXPECT_FALSE(IsShown("StoryIntroView"));
    const auto map = UIViewManager::Instance()->FindView<map::MainMapView>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->Avatars().PlayerAvatar()->Owner()->IsActiveSelf());
    // Inactive objects are searched too, so a location that was left hidden is still found and
    // judged by its own state.
    EXPECT_TRUE(map->Owner()->GetComponentInChildren<map::PlayerAvatarMapLocation>(Inactive::Include)->IsEnabled());
    // Goes through the map's direct children, so any part that the story hid and did not bring
    // back is reported by name.
    for (int child = 0; child < map->Owner()->ChildCount(); ++child)
        EXPECT_TRUE(map->Owner()->Child(child)->IsActiveSelf()) << map->Owner()->Child(child)->Name();
    EXPECT_TRUE(UIViewManager::Instance()->FindView<map::MainMapButtonsView>()->Owner()->Parent()->IsActiveSelf());
    // Requests must be let through again once the story is over.
    EXPECT_FALSE(game::RequestControl::IsRequestsBlocked);

    // The map was laid out before the win, and shows it once the story is over: the second dot open, the avatar
    // beside it, and no clouds, which only a landscape screen keeps.
    for (const Weak<map::LevelDot>& dot : map->Owner()->GetComponentsInChildren<map::LevelDot>())
        if (dot->Level().Index() == 1)
            EXPECT_TRUE(dot->Owner()->Find("Open")->IsActiveSelf());
    const Vector3 avatar = map->Avatars().PlayerAvatar()->Owner()->LocalPosition();
    // The avatar stands beside its dot and not on it, so the test asks which dot is nearer: the
    // second (index 1) must beat the first.
    EXPECT_LT(glm::distance(avatar, map->Avatars().GetDotPosition(1)),
              glm::distance(avatar, map->Avatars().GetDotPosition(0)));
    EXPECT_FALSE(map->Owner()->GetComponentInChildren<map::SideCloudController>(Inactive::Include)->CloudsVisible());
    SaveScreenshot("story-after-540");

    // The map offers the next level, as it does after any first win.
    EXPECT_TRUE(StepUntil([] { return IsShown("LevelStartView"); }));
}

TEST_F(Story, AnIntroWhoseLastClipEndsBeforeTheMapDelayStillHandsOverToTheOutro)
{
    const auto original = Files::ReadText(Folders::Installation() / "assets" / "Views" / "StoryIntroView.template");
    const std::string delay = R"("delayBeforeMapViewVisible": 1.4)";
    // Stops here if the template no longer has this exact text; otherwise the replacement below
    // would have no valid position to work on.
    ASSERT_NE(original.find(delay), std::string::npos);
    std::string patched = original;
    patched.replace(patched.find(delay), delay.size(), R"("delayBeforeMapViewVisible": 60)");
    // The override must be in place before the game starts and loads the intro. With a delay of 60
    // in place of 1.4 the last clip is over long before the map is due.
    Resources::Override("Views/StoryIntroView.template", patched);

    Screen::Resize(1280, 720);
    BootGame();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryIntroView"); }));
    CountOutros();
    StepSeconds(9);
    SaveScreenshot("story-intro-1280");
    player.PlayStoryLevel();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryOutroView"); }, 20));
    StepSeconds(3);
    SaveScreenshot("story-outro-1280");
    ASSERT_TRUE(StepUntil([] { return !StoryRuns(); }, 60));
    // Two things could trigger the outro, the end of the clips and the delay, and it must still
    // come just once.
    EXPECT_EQ(outros, 1);
    EXPECT_TRUE(StoryLevel().IsCompleted());
}

TEST_F(Story, ATapOnTheSceneBringsThePlayPanelInAtOnce)
{
    BootGame();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryIntroView"); }));
    const auto intro = UIViewManager::Instance()->FindView<StoryIntroView>();
    // It comes once the logo has zoomed in.
    ASSERT_TRUE(StepUntil([&] { return !intro->DismissButton()->IsActiveSelf(); }, 10));
    // The wait above has seen the button hidden. Without it, a button that was active from the
    // beginning would satisfy this line at once.
    ASSERT_TRUE(StepUntil([&] { return intro->DismissButton()->IsActiveSelf(); }, 10));
    StepSeconds(0.5f);
    EXPECT_FALSE(intro->playClicked) << "Play takes no tap before its panel is in";

    Tap("StoryIntroView/Dismiss");
    EXPECT_FALSE(intro->DismissButton()->IsActiveSelf());
    StepSeconds(1);
    // Nobody has tapped Play: this becomes set when the button starts to take taps, within a
    // second of the tap on the scene.
    EXPECT_TRUE(intro->playClicked);
}

TEST_F(Story, AnIntroThatEndsInASkipStoresTheSkipsPointsAndGoesToTheFarthestLevel)
{
    BootGame();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryIntroView"); }));
    CountOutros();
    StepSeconds(2);
    const auto intro = UIViewManager::Instance()->FindView<StoryIntroView>();
    // The skip is made by hand: the intro's callback is told true first, and the intro closes
    // after it.
    intro->Parameters()->done(true);
    intro->Close(0);
    ASSERT_TRUE(StepUntil([] { return !StoryRuns(); }, 20));
    SettleViews();

    // The points that a skip stores, in place of a played result. No outro follows.
    EXPECT_EQ(StoryLevel().Points(), 9999);
    EXPECT_EQ(outros, 0);
    EXPECT_FALSE(IsShown("GameView"));
    const auto map = UIViewManager::Instance()->FindView<map::MainMapView>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->Avatars().PlayerAvatar()->Owner()->IsActiveSelf());
    EXPECT_FALSE(game::RequestControl::IsRequestsBlocked);
    // The map opens at the farthest level that the progression allows.
    ASSERT_TRUE(StepUntil([] { return IsShown("LevelStartView"); }));
    const auto start = UIViewManager::Instance()->FindView<popups::LevelStartView>();
    // Parameter 0 is the level that the view offers. It must be the farthest unlocked one, and the
    // next line pins that to the second level.
    EXPECT_EQ(start->Parameter(0).Get<level::LevelProxy>().Index(),
              MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex());
    EXPECT_EQ(start->Parameter(0).Get<level::LevelProxy>().Index(), 1);
}

TEST_F(Story, TurningTheScreenWhileASkippedIntroLeavesItsBoardEndsOnTheMap)
{
    BootGame();
    ASSERT_TRUE(StepUntil([] { return IsShown("StoryIntroView"); }));
    StepSeconds(2);
    const auto intro = UIViewManager::Instance()->FindView<StoryIntroView>();
    intro->Parameters()->done(true);
    intro->Close(0);
    // The board is gone before the level's screen has left: the screen turns in every frame of the way to the map.
    bool portrait = false;
    // The condition doubles as the disturbance: each time it is asked, it flips the screen between
    // 540x960 and 960x540. It holds only when the story is over and the level's view has gone as
    // well.
    const auto turnEachFrame = [&portrait] {
        portrait = !portrait;
        Screen::Resize(portrait ? 540 : 960, portrait ? 960 : 540);
        return !StoryRuns() && !IsShown("GameView");
    };
    // Declared outside, because the macro takes a statement and the result is still needed after
    // it.
    bool ended = false;
    EXPECT_NO_THROW(ended = StepUntil(turnEachFrame, 20));
    EXPECT_TRUE(ended);
    SettleViews();
    EXPECT_TRUE(UIViewManager::Instance()->FindView<map::MainMapView>());
    EXPECT_EQ(StoryLevel().Points(), 9999);
}

TEST_F(Story, AReplayFromTheMapKeepsTheBetterResult)
{
    BootGame();
    player.PlayStory();
    // Stored over the result of the first pass, so that the replay has a better one to leave
    // alone.
    StoryLevel().SaveSessionAccomplishment(9000);

    const auto map = UIViewManager::Instance()->FindView<map::MainMapView>();
    // Everything but the map is closed and the waiting flows are ended, so that opening the level
    // starts the story at once, as the check below expects.
    UIViewManager::Instance()->CloseAll({map});
    level::Flow::TerminateQueue();
    map->TryOpenLevel(StoryLevel());
    EXPECT_TRUE(StoryRuns());
    player.PlayStory();
    EXPECT_EQ(StoryLevel().Points(), 9000);
}

} // namespace
} // namespace fizzmere::meta
