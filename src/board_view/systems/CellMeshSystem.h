#pragma once

#include "board/ecs/EngineBehaviourSystem.h"
#include "board_view/systems/CellSet.h"
#include "core/math/Vector.h"

#include <string>

namespace fizzmere {
class Material;
class Mesh;
} // namespace fizzmere

namespace fizzmere::board_view {

/// Draws one mesh, on a child object, that depends on where the board's cells are.
class CellMeshSystem : public board::EngineBehaviourSystem
{
public:
    static void Describe(TypeBuilder<CellMeshSystem>& type);

    /// Read at the first build only.
    Ref<Material> material;

protected:
    /// The empty mesh to fill. The first call makes its object.
    Mesh& BeginMesh(std::string objectName, Vector3 localPosition);

    CellSet cellPoints;

private:
    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void SystemDestroyed() override;

    Weak<SceneObject> meshObject;
    Ref<Mesh> mesh;
};

/// A chequered ground under the cells. The texture holds three tiles side by side, and repeats.
class CellBackgroundMeshSystem : public CellMeshSystem
{
private:
    void Step(float dt) override;
};

} // namespace fizzmere::board_view
