/*
 * Puts a whole board with its presentation on a test screen and moves both on by hand, frame by
 * frame. The constructor builds the scene and hooks the presentation's systems into the
 * simulation's world; Stage then loads a level, lets it come to rest and shows the goal counters.
 * Time passes through Play, on which PlayUntil and PlayUntilRest are built, so a test stages
 * first, plays next and then looks at pieces, sounds or the recorded effect names.
 */
#include "tests/board_view/StagedBoardTest.h"

#include "board_view/effects/EffectPool.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/systems/BoardEdge.h"
#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/InGameBackground.h"
#include "board_view/systems/MatchHintSystem.h"
#include "board_view/systems/PieceCreatorAnimator.h"
#include "board_view/systems/RenderSystem.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/SpreadableVisuals.h"
#include "board_view/systems/VisualShufflerAnimator.h"
#include "board_view/systems/ZSorterSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "tests/support/Templates.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

namespace fizzmere::board_view {

using namespace board;

StagedBoardTest::StagedBoardTest()
{
    // The screen gets its size before the scene is built on it; the camera's orthographicSize of
    // 480 is half the height of 960.
    Screen::Resize(640, 960);
    EffectPool::CreateInstance(false)->EffectSpawned.Subscribe(
        [this](std::string_view name, Weak<SpawnedEffect>) { spawnedEffects.emplace_back(name); });
    screen = InstantiateJson(R"({
      "#Camera": {"z": -500, "Camera": {"orthographicSize": 480}},
      "#Background": {"base": "Board/Background", "z": 20},
      "#Board": "Board/BoardView",
      "#BoardArea": {"UIElement": {}, "size": [608, 608], "position": [0, -110]},
      "#Goals": {"base": "Board/Goals/Area", "position": [0, 306]}
    })");

    World& world = simulation->GetWorld();
    for (EngineBehaviourSystem* system : std::initializer_list<EngineBehaviourSystem*>{
             &Part<CollectGoalCreator>(), &Part<BoardEdge>(), &Part<SpreadableVisualSystem>(),
             &Part<PieceCreatorAnimator>(), &Part<MatchHintSystem>(), &Part<PieceClickWobblerSystem>(),
             &Part<BoosterPieceSelectionSystem>()})
        system->AddToWorld(world);
    // The sorter goes behind the systems just added, so that it sorts what they have done in the
    // same step.
    world.MoveSystemToEnd<ZSorterSystem>();

    Part<MatchHintSystem>().SetSimulation(simulation);
    // The flag is read at each call, so a test can switch hints on or off after construction.
    Part<MatchHintSystem>().enabledFunction = [this] { return areHintsEnabled; };
    Part<PieceClickWobblerSystem>().ui = Part<BoosterPieceSelectionSystem>().ui = hud;
    Part<VisualShufflerAnimator>().Initialize(simulation, &Part<CollectGoalCreator>());

    const Weak<SceneObject> root = screen->FindDescendant("BoardRoot");
    world.GetSystem<CameraSystem>()->SetRoot(root);
    world.GetSystem<RenderSystem>()->ObjectInstantiated.Subscribe(
        [root](const Weak<SceneObject>& object) { object->SetParent(root, Keep::Local); });
}

void StagedBoardTest::Stage(std::vector<std::string> rows, std::map<std::string, EntityType> legend)
{
    // Without rows the level keeps the elements it has, and the legend goes unused.
    if (!rows.empty())
        level->elements = level::LevelLayout{std::move(rows), std::move(legend)}.ToElements();
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, 1, 0);
    simulation->GetWorld().GetSystem<CameraSystem>()->SetBoardArea(
        screen->Find("BoardArea")->GetComponent<ui::UIElement>());
    Part<InGameBackground>().ApplyBackgroundSettings(*level);

    PlayUntilRest();
    for (const Weak<CollectGoalCharacter>& character : Part<CollectGoalCreator>().Characters())
        character->SetGoalsVisible(true);
    Play(0.5f);
}

void StagedBoardTest::Play(float seconds)
{
    // At least one frame is played, so Play(0) is a single step.
    for (long frame = std::max(1L, std::lround(seconds / Engine::FrameSeconds)); frame > 0; --frame)
    {
        StepBoard();
        Part<VisualShufflerAnimator>().Step();
        Step();
    }
}

// The condition is asked before each frame, so one that already holds gives 0. Running out of
// patience marks the test as failed but does not stop it.
float StagedBoardTest::PlayUntil(const std::function<bool()>& condition)
{
    constexpr float Patience = 30;
    float seconds = 0;
    for (; !condition() && seconds < Patience; seconds += Engine::FrameSeconds)
        Play(0);
    EXPECT_LT(seconds, Patience);
    return seconds;
}

void StagedBoardTest::PlayUntilRest()
{
    // The first frames let the simulation get going; asked at once, it could pass for one at rest.
    Play(0.05f);
    PlayUntil([this] { return !simulation->IsRunning(); });
}

SceneObject& StagedBoardTest::ObjectAt(Point cell) const
{
    return *PieceAt(cell).Get<Renderable>().GetSceneObject();
}

int StagedBoardTest::CountSounds(std::string_view clip)
{
    // A source is matched by the name of its object, not by its clip.
    return static_cast<int>(
        std::ranges::count_if(Scene::FindComponents<SoundSource>(), [clip](const Weak<SoundSource>& source) {
            return source->IsPlaying() && source->Owner()->Name() == clip;
        }));
}

EntityType StagedBoardTest::WaferOf(int color)
{
    // Doubled braces come out of the format as single ones: color 3 gives
    // {"Colorable":{"Color":3}}.
    return {"Wafer", fmt::format(R"({{"Colorable":{{"Color":{}}}}})", color)};
}

} // namespace fizzmere::board_view
