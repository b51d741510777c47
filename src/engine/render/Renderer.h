#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fizzmere {

class DrawList;
class Material;

/// The base of everything that cameras draw. Sub-mesh n of its mesh is drawn with material n, or not at all when
/// there is no such material.
///
/// A camera paints in the order of render queue (the first material's), sorting order, world z from far to near, and
/// place in the hierarchy.
class Renderer : public Component
{
public:
    Renderer() { isRenderer = true; }

    /// What to draw now, or null. Called once the frame's late updates are over; must not change the scene.
    virtual const Mesh* MeshToDraw() = 0;

    /// Takes that mesh into the world. By default the mesh is in the space of the renderer's object.
    virtual Matrix MeshToWorld() const;

    /// Adds what it shows now to the list's pass, as its mesh and materials paint it; called where MeshToDraw is.
    virtual void DrawInto(DrawList& list);

    Bounds WorldBounds();

    /// The first material, or none.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);

    const std::vector<Ref<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::span<const Ref<Material>> value);

    /// The first material, replaced on the first call by a copy that only this renderer uses.
    Ref<Material> OwnMaterial();

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    static void Describe(TypeBuilder<Renderer>& type);

    /// The number of the latest frame that drew it, as the frame's builder counts them, above its place in that
    /// frame's order of drawing, in the lower 32 bits: the next frame's sort starts from that order, which mostly
    /// changes little. Nothing else reads it.
    std::uint64_t drawnPlace = 0;

protected:
    /// Sub-mesh n with material n, for DrawInto.
    void DrawSubMeshes(DrawList& list, const Mesh& mesh, const Matrix& meshToWorld) const;

private:
    std::vector<Ref<Material>> materials;
    Weak<Material> ownMaterial;
    int sortingOrder = 0;
};

/// Draws a mesh that it is given.
class MeshRenderer final : public Renderer
{
public:
    const Ref<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(Ref<Mesh> value) { mesh = std::move(value); }

    const Mesh* MeshToDraw() override { return mesh.Get(); }
    /// As every renderer draws, with its object's matrix read in place rather than copied.
    void DrawInto(DrawList& list) override;

    static void Describe(TypeBuilder<MeshRenderer>& type);

private:
    Ref<Mesh> mesh;
};

} // namespace fizzmere
