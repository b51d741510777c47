/*
 * Stages boards that hold the pieces and power combinations, saves screenshots along the way and
 * checks what can be measured once all is quiet. The first test compares the drawn objects with
 * the cells that the rules give them, the second counts the effects that one hit spawns. Both wait
 * until the board has come to rest before they check.
 */
#include "board/rules/components/BoardPosition.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/systems/Renderable.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "tests/board_view/StagedBoardTest.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::board_view {

namespace {

using namespace board;

// Set SCREENSHOTS to a folder to see what these show.
using BoardLookTest = StagedBoardTest;

// A renderer counts only if it has both a mesh with vertices and a material. One such renderer at
// or below the object is enough.
bool DrawsSomething(const SceneObject& object)
{
    return std::ranges::any_of(object.GetComponentsInChildren<Renderer>(), [](const Weak<Renderer>& renderer) {
        const Mesh* mesh = renderer->MeshToDraw();
        return mesh && mesh->VertexCount() > 0 && renderer->SharedMaterial();
    });
}

TEST_F(BoardLookTest, EveryPieceIsDrawnAndComesToRestOnItsCell)
{
    level = Resources::Require<level::Level>("Board/EveryPiece");
    Stage();
    SaveScreenshot("board-rest");

    simulation->Hit(Point(0, 3));
    for (int shot = 1; shot <= 4; ++shot)
    {
        Play(0.22f);
        SaveScreenshot("board-rocket-" + std::to_string(shot));
    }
    PlayUntilRest();
    // The rules may be at rest before the last movement on the screen is, so the views get another
    // second.
    Play(1);

    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        if (!entity->Has<Renderable>() || !entity->Has<BoardPosition>())
            continue;
        const SceneObject& object = *entity->Get<Renderable>().GetSceneObject();
        const Point cell = entity->Get<BoardPosition>().position;
        EXPECT_TRUE(DrawsSomething(object)) << object.Name();
        // Cells are 100 units apart: cell (2, -1) is drawn at (200, -100). Depth is left out, as
        // it depends on the sorting and not on the cell.
        EXPECT_NEAR(glm::distance(Vector2(object.LocalPosition()), Vector2(cell.x, cell.y) * 100.0f), 0, 0.01f)
            << object.Name();
        EXPECT_EQ(object.LocalScale(), Vector3(1)) << object.Name();
    }
}

TEST_F(BoardLookTest, EveryPowerPieceAndCombinationShowsItsEffectOnce)
{
    // The peak is how many seconds after the hit the screenshot is taken.
    const struct
    {
        std::string pair;
        std::string effect;
        float peak;
    } cases[] = {
        {"Rocket r", "RocketEffect", 0.35f},
        {"Bomb r", "BombEffect", 0.33f},
        {"magic r", "MagicEffect", 0.9f},
        {"Rocket Rocket", "RocketEffectCross", 0.75f},
        {"Bomb Rocket", "Rocket2BombEffect", 0.75f},
        {"Bomb Bomb", "BombEffectLarge", 1.05f},
        {"magic Rocket", "MagicEffect", 1.75f},
        {"magic magic", "Magic2MagicEffect", 1.2f},
    };
    const std::string top = "r r g b y p v r";
    const std::string bottom = "y b v p r g g b";
    int shot = 0;
    for (const auto& [pair, effect, peak] : cases)
    {
        // The pair stands at columns -1 and 0 of the row at height 0, so the hit below always
        // lands on its first piece. The word "magic" is defined here as a piece with a fixed
        // colour.
        Stage({top, bottom, top, "b g y " + pair + " p v y", bottom, top, bottom, top},
              {{"magic", {"Magic", R"({"Colorable":{"Color":1}})"}}});
        // Cleared after staging, so that only effects caused by the hit are counted.
        spawnedEffects.clear();
        simulation->Hit(Point(-1, 0));
        Play(peak);
        SaveScreenshot("board-power-" + std::to_string(++shot));
        // Effects may outlast the simulation, so both have to be over before counting and before
        // the next board is staged.
        PlayUntil([this] { return !simulation->IsRunning() && !EffectPool::Instance()->AnyEffectsPlaying(); });
        EXPECT_EQ(std::ranges::count(spawnedEffects, effect), 1) << pair;
    }
}

} // namespace

} // namespace fizzmere::board_view
