/*
 * Turns a renderer's mesh and materials into entries of a draw list. DrawInto asks the subclass
 * for its mesh, places it with MeshToWorld and leaves DrawSubMeshes to pair sub-meshes with
 * materials; MeshRenderer takes a shorter path to the same pairing.
 */
#include "engine/render/Renderer.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere {

void Renderer::Describe(TypeBuilder<Renderer>& type)
{
    type.Name("Renderer")
        .Base<Component>()
        .Abstract()
        .Field("materials", &Renderer::materials)
        .Property("material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

Matrix Renderer::MeshToWorld() const
{
    return Owner()->LocalToWorld();
}

void Renderer::DrawInto(DrawList& list)
{
    const Mesh* mesh = MeshToDraw();
    if (!mesh)
        return;
    const Matrix meshToWorld = MeshToWorld();
    DrawSubMeshes(list, *mesh, meshToWorld);
}

void Renderer::DrawSubMeshes(DrawList& list, const Mesh& mesh, const Matrix& meshToWorld) const
{
    // With three sub-meshes and the materials A and null, only sub-mesh 0 is drawn: 1 has an empty
    // slot and 2 has none.
    for (int subMesh = 0; subMesh < mesh.SubMeshCount() && subMesh < std::ssize(materials); ++subMesh)
        if (materials[subMesh])
            list.Add(mesh, meshToWorld, *materials[subMesh], subMesh);
}

Bounds Renderer::WorldBounds()
{
    const Mesh* mesh = MeshToDraw();
    return (mesh ? mesh->CalculateBounds() : Bounds()).Transformed(MeshToWorld());
}

Ref<Material> Renderer::SharedMaterial() const
{
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetSharedMaterial(Ref<Material> material)
{
    // An empty list gains one slot; otherwise the materials after the first stay as they are.
    if (materials.empty())
        materials.emplace_back();
    materials.front() = std::move(material);
}

void Renderer::SetSharedMaterials(std::span<const Ref<Material>> value)
{
    // A caller may pass back the list from SharedMaterials, and a vector must not be assigned from
    // its own elements.
    if (value.data() != materials.data())
        materials.assign(value.begin(), value.end());
}

Ref<Material> Renderer::OwnMaterial()
{
    // The weak reference remembers the copy without keeping it alive. A later call returns that
    // same copy, but once another material has been set, the next call clones that one. With no
    // first material, nothing is cloned and the result is null.
    if (const Ref<Material> current = SharedMaterial(); current && ownMaterial != current)
    {
        SetSharedMaterial(current->Clone());
        ownMaterial = SharedMaterial();
    }
    return SharedMaterial();
}

void MeshRenderer::DrawInto(DrawList& list)
{
    // The list reads the matrix at once, and nothing that it does moves the object.
    if (mesh)
        DrawSubMeshes(list, *mesh, Owner()->LocalToWorld());
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type)
{
    type.Name("MeshRenderer").Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

} // namespace fizzmere
