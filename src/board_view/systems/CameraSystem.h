#pragma once

#include "board/ecs/System.h"
#include "board/rules/Point.h"
#include "core/math/Vector.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::board_view {

/// Converts between cells, the board root's plane and the world, and fits the board into the room that the screen
/// leaves for it.
class CameraSystem : public board::System
{
public:
    /// Root units in a cell.
    static constexpr float SCALE = 100;
    static constexpr float SCALE_HALF = SCALE / 2;

    /// The cell's centre.
    static Vector2 LogicToVisual(board::Point cell);

    /// A point on a border belongs to the cell to the right or above.
    static board::Point VisualToLogic(Vector2 position);

    // Without a root, its plane is the world's.
    Vector3 RootToWorld(Vector2 position) const;
    Vector2 WorldToRoot(Vector3 position) const;
    Vector3 LogicToWorld(board::Point cell) const { return RootToWorld(LogicToVisual(cell)); }

    const Weak<SceneObject>& Root() const { return root; }
    void SetRoot(Weak<SceneObject> value) { root = std::move(value); }

    const Weak<ui::UIElement>& BoardArea() const { return boardArea; }
    void SetBoardArea(Weak<ui::UIElement> value);

    /// Fits the board again at the next update. A change of the cells alone does not.
    void MakeDirty() { isDirty = true; }

    void SetComponentTypes(board::ComponentList& types) override;
    void Update(float dt) override;

private:
    void FitRootIntoArea();

    Weak<SceneObject> root;
    Weak<ui::UIElement> boardArea;
    bool isDirty = false;
};

} // namespace fizzmere::board_view
