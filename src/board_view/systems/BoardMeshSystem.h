#pragma once

#include "board/ecs/System.h"
#include "board_view/systems/CellSet.h"
#include "core/math/Vector.h"
#include "core/object/Event.h"

namespace fizzmere {
class Mesh;
class SceneObject;
} // namespace fizzmere

namespace fizzmere::board_view {

/// A thin outline of the board with rounded outside corners, for hosts other than the game screen.
class BoardMeshSystem : public board::System
{
public:
    /// Raised once. The host gives the object a parent and a material.
    Event<const Weak<SceneObject>&> MeshObjectCreated;

    /// Rebuilds the outline and, if one is given, a background whose texture repeats once a cell.
    void CreateEdge(Vector2 tileSize, Vector3 boardCenter, Mesh* background);

    CellSet FindEdges() const { return cellPoints.Surroundings(); }

    // Pieces for a host's own meshes, in the board root's units. A side counts quarter turns clockwise from the right.
    void BuildEdgeAtPosition(Mesh& target, board::Point position) const;

    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Update(float dt) override;
    void Destroy() override;

private:
    CellSet cellPoints;
    Weak<SceneObject> meshObject;
    Ref<Mesh> mesh;
};

} // namespace fizzmere::board_view
