/*
 * Turns cells into root units and world positions, and scales and moves the root so that the box
 * around the entities' cells sits centred in the board area. SetBoardArea and MakeDirty only raise
 * a flag; the fit waits for an Update.
 */
#include "board_view/systems/CameraSystem.h"

#include "board/rules/components/BoardPosition.h"
#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

// A size without height gives 0 instead of a division by zero.
float Aspect(Vector2 size)
{
    return size.y == 0 ? 0 : size.x / size.y;
}

} // namespace

Vector2 CameraSystem::LogicToVisual(Point cell)
{
    return Vector2(cell.x, cell.y) * SCALE;
}

Point CameraSystem::VisualToLogic(Vector2 position)
{
    // Cells are centred on multiples of SCALE, so half a cell is added before rounding down: x =
    // 149 gives 1, x = 150 gives 2 and x = -51 gives -1.
    const Vector2 cells = (position + SCALE_HALF) / SCALE;
    return {FloorToInt(cells.x), FloorToInt(cells.y)};
}

Vector3 CameraSystem::RootToWorld(Vector2 position) const
{
    const Vector3 inPlane(position, 0);
    return root ? root->TransformPoint(inPlane) : inPlane;
}

Vector2 CameraSystem::WorldToRoot(Vector3 position) const
{
    return root ? root->InverseTransformPoint(position) : position;
}

void CameraSystem::SetBoardArea(Weak<ui::UIElement> value)
{
    boardArea = std::move(value);
    MakeDirty();
}

void CameraSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition>();
}

void CameraSystem::Update(float)
{
    // The exchange stands last, so a request made before there is a root, an area or an entity is
    // kept until the fit can run.
    if (root && boardArea && !entities.empty() && std::exchange(isDirty, false))
        FitRootIntoArea();
}

void CameraSystem::FitRootIntoArea()
{
    Vector2 rootMin = LogicToVisual(entities.front()->Get<BoardPosition>().position);
    Vector2 rootMax = rootMin;
    for (const Ref<Entity>& entity : entities)
    {
        const Vector2 center = LogicToVisual(entity->Get<BoardPosition>().position);
        rootMin = glm::min(rootMin, center);
        rootMax = glm::max(rootMax, center);
    }
    // From the centres out to the borders: a lone cell at (0, 0) spans -50 to 50.
    rootMin -= SCALE_HALF;
    rootMax += SCALE_HALF;

    // The last fit's scale has to go before measuring, or the new scale would be relative to it.
    root->SetLocalScale(Vector3(1));
    const Vector2 boardSize = RootToWorld(rootMax) - RootToWorld(rootMin);

    const Vector3 halfArea(boardArea->Size() / 2.0f, 0);
    const Vector3 areaMin = boardArea->Owner()->TransformPoint(-halfArea);
    const Vector2 areaSize = boardArea->Owner()->TransformPoint(halfArea) - areaMin;

    // The tighter side decides. A board of 900 by 600 in an area of 900 by 1200 compares 1.5 with
    // 0.75, so the width gives scale 1, and 300 is left below and above.
    const float scale = Aspect(boardSize) > Aspect(areaSize) ? areaSize.x / boardSize.x : areaSize.y / boardSize.y;
    const Vector2 margin = (areaSize - boardSize * scale) / 2.0f;
    root->SetLocalScale(Vector3(scale));
    // The board's lower corner lies at rootMin * scale from the root, so taking that off puts the
    // corner, not the root, at the margin.
    root->SetPosition(areaMin + Vector3(margin - rootMin * scale, 0));
}

} // namespace fizzmere::board_view
