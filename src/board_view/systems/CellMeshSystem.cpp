/*
 * Keeps a set of cell positions in step with the entities and draws a ground quad for each as a
 * single mesh. Entities coming and going only edit the set; the background's Step rebuilds the
 * whole mesh when the set reports a change.
 */
#include "board_view/systems/CellMeshSystem.h"

#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board_view/systems/CameraSystem.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

using namespace board;

void CellMeshSystem::Describe(TypeBuilder<CellMeshSystem>& type)
{
    type.Name("CellMeshSystem").Base<Component>().Field("material", &CellMeshSystem::material);
}

Mesh& CellMeshSystem::BeginMesh(std::string objectName, Vector3 localPosition)
{
    // The name, position, layer and material are applied only here, when the object is made; later
    // calls just empty the mesh.
    if (!meshObject)
    {
        mesh = New<Mesh>();
        meshObject = SceneObject::Create(std::move(objectName), Owner());
        meshObject->SetLocalPosition(localPosition);
        meshObject->SetLayer(Owner()->Layer());

        const Weak<MeshRenderer> renderer = meshObject->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetSharedMaterial(material);
    }
    mesh->Clear();
    return *mesh;
}

void CellMeshSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, Cell>();
}

void CellMeshSystem::Initialize(World&)
{
    // The fresh set also has its change flag down, so nothing is built until an entity comes or
    // goes.
    cellPoints = {};
}

void CellMeshSystem::EntityAdded(Entity& entity)
{
    cellPoints.Add(entity.Get<BoardPosition>().position);
}

void CellMeshSystem::EntityRemoved(Entity& entity)
{
    // Looks the cell up by the entity's present position, which must still be the one it was added
    // with.
    cellPoints.Remove(entity.Get<BoardPosition>().position);
}

void CellMeshSystem::SystemDestroyed()
{
    // The handle is emptied before the object goes, so a second call does nothing.
    if (const Weak<SceneObject> object = std::exchange(meshObject, nullptr))
        object->Destroy();
}

void CellBackgroundMeshSystem::Step(float)
{
    constexpr int TileCount = 3;
    constexpr float TileWidth = 1.0f / TileCount;
    if (!cellPoints.TakeChange())
        return;

    Mesh& ground = BeginMesh("_CellBackground", {});
    for (const Point cell : cellPoints)
    {
        // Each odd column is shifted by two tiles: rows 0, 1, 2 show tiles 0, 1, 2 in column 0 and
        // 2, 0, 1 in column 1. Below row 0 the number can be negative, and the repeating texture
        // wraps it: -1 shows tile 2.
        const auto tile = static_cast<float>((cell.y + 2 * (cell.x % 2)) % TileCount);
        ground.AddQuad({CameraSystem::LogicToVisual(cell), 0}, {CameraSystem::SCALE, 0}, {0, CameraSystem::SCALE},
                       {tile * TileWidth, 0, TileWidth, 1}, Color::White());
    }
}

} // namespace fizzmere::board_view
