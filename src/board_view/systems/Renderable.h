#pragma once

#include "board/ecs/LogicComponent.h"
#include "board/rules/Point.h"
#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace fizzmere::board_view {

class RenderSystem;
class ZSorterSystem;

/// An entity that is drawn, by a copy of its template's scene object.
class Renderable : public board::LogicComponent<Renderable>, SceneObject::PositionWatcher
{
public:
    Event<Renderable&> SceneObjectChanged;

    std::string prefabId;

    ~Renderable() override;

    /// Draws the entity over the others of its layer.
    bool InFront() const { return inFront; }
    void SetInFront(bool value);

    /// Empty until the entity has joined the render system, and again when it has left.
    const Weak<SceneObject>& GetSceneObject() const { return sceneObject; }
    void SetSceneObject(Weak<SceneObject> value);

    /// Asks the render system to put the copy in place again, at its next update.
    void MarkMoved();

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override;

private:
    friend RenderSystem;
    friend ZSorterSystem;

    void LocalPositionChanged(const SceneObject& object, Vector3 before) override;

    /// Tells the depth sorter that the entity may have moved in its order.
    void MarkReordered();

    /// Moves the copy past its watch, for a system that knows already what the move means to the entity.
    void PlaceCopy(SceneObject& object, Vector3 position)
    {
        object.SetPositionWatcher(nullptr);
        object.SetLocalPosition(position);
        object.SetPositionWatcher(this);
    }

    Weak<SceneObject> sceneObject;
    bool inFront = false;

    /// Set while the entity is in the render system.
    RenderSystem* renderSystem = nullptr;
    bool isMoved = false;

    /// Set while the entity is in the depth sorter, with its place in the sorter's list.
    ZSorterSystem* depthSorter = nullptr;
    std::size_t depthPlace = 0;
    bool isReordered = false;
};

/// Where an entity is drawn, in the board root's plane.
class Transform2d : public board::LogicComponent<Transform2d>
{
public:
    /// For the k-th piece that a spawner makes in a row, k until the piece starts to fall; else 0.
    int spawnedIndex = 0;
    float delay = 0;

    const Vector2& Position() const { return position; }
    void SetPosition(Vector2 value);

    /// Added to the position, for animations that must not disturb it.
    const Vector2& Offset() const { return offset; }
    void SetOffset(Vector2 value);

    /// Puts it at the centre of the cell, as a piece that does not come from above.
    void PlaceAt(board::Point cell);

    void Clone(const Transform2d& source) override;

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override;

private:
    friend RenderSystem;

    void Moved() const;

    Vector2 position;
    Vector2 offset;

    /// The entity's own, while the entity is in the render system.
    Weak<Renderable> renderable;
};

/// Marks a piece whose drawn position follows its cell by falling.
class Velocity : public board::LogicComponent<Velocity>
{
public:
    float speed = 0;

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override { speed = 0; }
};

} // namespace fizzmere::board_view
