/*
 * Makes the pieces of the board hop one after another. JumpPieces gathers the drawn pieces once,
 * sorts them along the diagonal and gives each a Jump that starts a little later than the one
 * before. It finishes when the parallel hops have finished.
 */
#include "level/game_screen/PieceJump.h"

#include "board/ecs/World.h"
#include "board/rules/components/Cell.h"
#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/Renderable.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"

#include <algorithm>

namespace fizzmere::level {

using namespace board;
using namespace board_view;

namespace {

struct AftermathEntity
{
    Weak<SceneObject> transform;
    Ref<Transform2d> transform2D;

    // Grows towards the top right, so sorting by it gives the direction of the wave.
    float Diagonal() const { return transform->LocalPosition().x + transform->LocalPosition().y; }
};

std::vector<AftermathEntity> PiecesOf(const World& world)
{
    std::vector<AftermathEntity> pieces;
    for (const Ref<Entity>& entity : world.Entities())
    {
        const auto* renderable = entity->GetComponent<Renderable>();
        const auto* element = entity->GetComponent<CellElement>();
        const auto* layer = entity->GetComponent<CellLayer>();
        const bool isDrawn = renderable && renderable->GetSceneObject() && entity->Has<Transform2d>();
        // Keeps drawn pieces that sit in a cell on layer 0; entities on other layers, or without a
        // cell, stay still.
        if (isDrawn && element && element->GetCell() && layer && layer->Layer() == 0)
            pieces.push_back({renderable->GetSceneObject(), &entity->Get<Transform2d>()});
    }
    return pieces;
}

Routine Jump(AftermathEntity piece, AnimationCurve jumpCurve, AnimationCurve scaleCurve)
{
    // The hop is an offset on the 2D transform, while the growth below scales the scene object, so
    // the two can run together. The offset stays at the curve's last value, so the curve has to
    // end at 0 for the piece to land.
    const auto lift = [piece](float height) { piece.transform2D->SetOffset({0, CameraSystem::SCALE * height}); };
    co_yield FiberHelper::RunParallel(
        FiberAnimation::Animate(0, jumpCurve, lift),
        FiberAnimation::ScaleTransform(piece.transform, Vector3(0), Vector3(1), scaleCurve, 0));
}

} // namespace

Routine JumpPieces(Ref<World> world, AnimationCurve jumpCurve, AnimationCurve scaleCurve, float delayBetweenPieces)
{
    std::vector<AftermathEntity> pieces = PiecesOf(*world);
    std::ranges::stable_sort(pieces, {}, &AftermathEntity::Diagonal);

    std::vector<Routine> jumps;
    for (const AftermathEntity& piece : pieces)
    {
        // The delay follows a piece's rank, not its diagonal. With diagonals 0, 1, 1 and a delay
        // of 0.05, the hops start at 0, 0.05 and 0.1; the stable sort keeps tied pieces in entity
        // order.
        const float delay = static_cast<float>(jumps.size()) * delayBetweenPieces;
        jumps.push_back(FiberHelper::RunDelayed(delay, Jump(piece, jumpCurve, scaleCurve)));
    }
    co_yield FiberHelper::RunParallel(std::move(jumps));
}

} // namespace fizzmere::level
