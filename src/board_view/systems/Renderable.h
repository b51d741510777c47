#pragma once

#include "board/ecs/LogicComponent.h"
#include "board/rules/Point.h"
#include "core/math/Vector.h"
#include "core/object/Event.h"

#include <string>

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::board_view {

/// An entity that is drawn, by a copy of its template's scene object.
class Renderable : public board::LogicComponent<Renderable>
{
public:
    Event<Renderable&> SceneObjectChanged;

    std::string prefabId;

    /// Draws the entity over the others of its layer.
    bool inFront = false;

    /// Empty until the entity has joined the render system, and again when it has left.
    const Weak<SceneObject>& GetSceneObject() const { return sceneObject; }
    void SetSceneObject(Weak<SceneObject> value);

private:
    Weak<SceneObject> sceneObject;
};

/// Where an entity is drawn, in the board root's plane.
class Transform2d : public board::LogicComponent<Transform2d>
{
public:
    Vector2 position;

    /// Added to the position, for animations that must not disturb it.
    Vector2 offset;

    /// For the k-th piece that a spawner makes in a row, k until the piece starts to fall; else 0.
    int spawnedIndex = 0;
    float delay = 0;

    /// Puts it at the centre of the cell, as a piece that does not come from above.
    void PlaceAt(board::Point cell);

    void Clone(const Transform2d& source) override;
};

/// Marks a piece whose drawn position follows its cell by falling.
class Velocity : public board::LogicComponent<Velocity>
{
public:
    float speed = 0;
};

} // namespace fizzmere::board_view
