/*
 * Plays the story from an emptied view stack to the map. It stacks the map, the game view and the
 * intro, waits for the intro to report, then either switches to the map at the farthest level or
 * runs the outro. The level session and the views are created here and handed to the intro, which
 * steps the board itself. The scenes answer through done callbacks that set flags in shared state
 * objects, and the flow polls those flags once a frame.
 */
#include "meta/story/StoryFlow.h"

#include "board/session/LevelSession.h"
#include "board_view/audio/AudioManager.h"
#include "engine/render/Camera.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "game/boot/RequestControl.h"
#include "level/data/MainProgressionManager.h"
#include "level/data/SoundDatabase.h"
#include "level/game_screen/GameView.h"
#include "map/MainMapButtonsView.h"
#include "map/MainMapView.h"
#include "map/avatars/MapAvatarController.h"
#include "meta/story/StoryIntroView.h"
#include "meta/story/StoryOutroView.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using game::RequestControl;
using ui::UIViewManager;

namespace {

constexpr float PauseAfterOutro = 0.4f;
// Stored as the level's score when the intro reports a skip, since no played score exists then.
constexpr int SkippedStoryPoints = 9999;

// Held by Ref in both the flow and the callback, so a report still has somewhere to write if the
// flow has ended.
struct IntroState : Object
{
    bool done = false;
    bool skipIntro = false;
};

struct OutroState : Object
{
    bool done = false;
};

/// The story's scenes lie one over the other: neither clears nor dims the ones below.
void DrawOverWhatIsBelow(const UIViewManager& views, const ui::UIView& view)
{
    if (const Weak<Camera> camera = view.ViewCamera())
        camera->clearMode = ClearMode::Nothing;
    if (const Weak<ui::UIViewLayer> layer = views.GetViewLayer(view))
        layer->ToggleBackFill(false);
}

// The exit handler in Logic may run after the map view was closed, as on the skip path, so a
// missing view is simply ignored.
void SetAvatarsActive(const Weak<map::MainMapView>& mapView, bool active)
{
    if (!mapView)
        return;
    mapView->Avatars().SetFlashActive(active);
    mapView->Avatars().SetPlayerAvatarActive(active);
}

} // namespace

// Only direct children are switched off; deeper objects keep their own flags. The Weak handle
// needs a non-const object, hence the cast.
void StoryFlow::ShowViewAndHideAllChildren(const SceneObject& view)
{
    const Weak<SceneObject> object(const_cast<SceneObject*>(&view));
    object->SetActive(true);
    for (int index = 0; index < object->ChildCount(); ++index)
        object->Child(index)->SetActive(false);
}

Routine StoryFlow::Logic()
{
    RequestControl::IsRequestsBlocked += true;
    // Takes back the block when the fiber ends, so the early return after a skip needs no cleanup
    // of its own.
    co_yield Fiber::OnExit{[] { RequestControl::IsRequestsBlocked += false; }};
    co_yield NextFrame;

    const Weak<UIViewManager>& views = UIViewManager::Instance();
    views->CloseAll();
    map::MapViewInitData arrival{.levelToShowAtStartup = storyLevel.NextLevel(),
                                 .levelToFocus = storyLevel.NextLevel(),
                                 .lastLevelPlayedType = "normal",
                                 .didProgress = false};
    // The flag is static and would affect other openings of the map too, so it is raised just
    // around this ShowView. The flow queues the menu music itself after the outro.
    map::MainMapView::dontStartMusic = true;
    views->ShowView<map::MainMapView>({Any(arrival)});
    const Weak<map::MainMapView> mainMapView = views->FindView<map::MainMapView>();
    map::MainMapView::dontStartMusic = false;
    SetAvatarsActive(mainMapView, false);
    co_yield Fiber::OnExit{[mainMapView] { SetAvatarsActive(mainMapView, true); }};
    mainMapView->Streamer().ScrollPanel()->SetScroll({});
    const Weak<map::MainMapButtonsView> mainMapButtonsView = views->FindView<map::MainMapButtonsView>();
    if (mainMapButtonsView && mainMapButtonsView->Owner()->Parent())
        mainMapButtonsView->Owner()->Parent()->SetActive(false);

    // One session serves both the game view and the intro, so the two work on the same board.
    const auto session = New<board::LevelSession>(storyLevel);
    session->Initialize();
    const auto gameParameters = New<level::GameViewParameters>();
    gameParameters->session = session;
    gameParameters->showLevelResult = false;
    gameParameters->slaveMode = true;
    gameParameters->disableAftermath = true;
    gameParameters->disableLandscapeMode = true;
    views->ShowView<level::GameView>({gameParameters});
    const Weak<level::GameView> gameView = views->FindView<level::GameView>();

    board_view::AudioManager::Instance()->SetMusic({}, true);
    // The fill covers the screen while the views are stacked and set up; it is faded to 0 once
    // both scenes are ready.
    views->SetFrontFill(1);
    const auto intro = New<IntroState>();
    const auto introParameters = New<StoryIntroViewParameters>();
    introParameters->done = [intro](bool didSkip) {
        intro->done = true;
        intro->skipIntro = didSkip;
    };
    introParameters->session = session;
    introParameters->gameView = gameView;
    introParameters->mainMapView = mainMapView;
    const auto introView = views->ShowView<StoryIntroView>({introParameters})->View();

    DrawOverWhatIsBelow(*views, *gameView);
    DrawOverWhatIsBelow(*views, *introView);
    co_yield views->FadeCameraFrontFill(0, 0, 0);

    // The intro reports when it reveals the map, so its last clip may still be playing when this
    // loop ends.
    while (!intro->done)
        co_yield NextFrame;

    if (intro->skipIntro)
    {
        gameView->DestroySimulation();
        storyLevel.SaveSessionAccomplishment(SkippedStoryPoints);
        ShowViewAndHideAllChildren(*gameView->Owner());
        co_yield views->FadeCameraFrontFill(1, 0);
        views->CloseAll();
        // Read after the result is stored. For an account that has played on, this is a level
        // beyond the first.
        const level::LevelProxy farthest = level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelProxy();
        views->FadeAndSwitchView<map::MainMapView>(
            {Any(map::MapViewInitData{.levelToShowAtStartup = farthest, .levelToFocus = farthest})});
        co_return;
    }

    // The story level counts as played to three stars, whatever the player scored in it.
    storyLevel.SaveSessionAccomplishment(storyLevel.StarThresholds().at(2));
    const auto outro = New<OutroState>();
    const auto outroParameters = New<StoryOutroViewParameters>();
    outroParameters->done = [outro] { outro->done = true; };
    outroParameters->mainMapView = mainMapView;
    outroParameters->mainMapButtonsView = mainMapButtonsView;
    views->ShowView<StoryOutroView>({outroParameters});
    co_yield views->FadeCameraFrontFill(0, 0);

    while (!outro->done)
        co_yield NextFrame;
    co_yield FiberHelper::Wait(PauseAfterOutro);
    board_view::AudioManager::Instance()->EnqueueMusic(level::SoundDatabase::Instance()->menuMusic, true);
    ui::UICamera::EnableInput();
}

} // namespace fizzmere::meta
