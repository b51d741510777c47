/*
 * Builds an outline and a drop shadow by appending tinted, shifted copies of the widget's vertices
 * to its filled mesh. Modify evens out the per-vertex lists, appends eight outline copies or none,
 * then the shadow copy, and last rewrites the indices so that the copies lie beneath the original.
 * The number of copies follows from how much the vertex count grew.
 */
#include "ui/widgets/modifiers/UIShadowModifier.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIMath.h"

namespace fizzmere::ui {
namespace {

// Diagonals are not normalised: a stroke of 6 puts those copies about 8.5 away.
constexpr Vector2 strokeDirections[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

/// A copy stretches the art as its original does.
void AddVertexCopies(MeshData& data, int originalCount, Vector2 offset, const Color& color)
{
    // The tint's alpha counts twice: 0.5 over an opaque vertex gives 0.25.
    for (int i = 0; i < originalCount; ++i)
        data.AddVertex(data.verts[i] + Vector3(offset, 0), data.uvs[i],
                       color.WithAlpha(color.a * color.a * data.colors[i].a));
    if (data.stretches.empty())
        return;
    const std::size_t copy = data.stretches.size();
    data.stretches.resize(copy + static_cast<std::size_t>(originalCount));
    std::copy_n(data.stretches.begin(), originalCount, data.stretches.begin() + static_cast<std::ptrdiff_t>(copy));
}

/// The latest copy is drawn first and the original last.
void PrependTriangleCopies(std::vector<int>& indices, int verticesInCopy, int copies)
{
    const std::size_t count = indices.size();
    indices.resize(count * (copies + 1));
    // Runs backwards because the source indices sit at the front and must be overwritten last.
    // With 3 vertices and 2 copies, 0 1 2 becomes 6 7 8 3 4 5 0 1 2.
    for (std::size_t i = indices.size(); i-- > 0;)
        indices[i] = indices[i % count] + (copies - static_cast<int>(i / count)) * verticesInCopy;
}

} // namespace

void UIShadowModifier::Describe(TypeBuilder<UIShadowModifier>& type)
{
    type.Name("UIShadowModifier")
        .Base<UIWidgetModifier>()
        .Property("shadow", &UIShadowModifier::Shadow, &UIShadowModifier::SetShadow, Stored{})
        .Property("stroke", &UIShadowModifier::Stroke, &UIShadowModifier::SetStroke, Stored{})
        .Property("strokeColor", &UIShadowModifier::StrokeColor, &UIShadowModifier::SetStrokeColor, Stored{})
        .Property("shadowColor", &UIShadowModifier::ShadowColor, &UIShadowModifier::SetShadowColor, Stored{});
}

void UIShadowModifier::Modify(MeshData& data)
{
    const Vector3 scale = Owner()->LocalScale();
    if (scale.x == 0 || scale.y == 0 || data.IsEmpty())
        return;

    data.AddTrisAutomatically();
    // AddVertexCopies reads a uv and a colour for each original vertex, so neither list may be
    // shorter than verts.
    data.uvs.resize(data.verts.size());
    data.colors.resize(data.verts.size(), Color::White());
    if (!data.stretches.empty())
        data.stretches.resize(data.verts.size(), StretchesNothing);
    // Taken before copying, so that later passes copy the original and not earlier copies.
    const int originalCount = data.VertexCount();

    if (StrokeEnabled())
        for (const Vector2& direction : strokeDirections)
            AddVertexCopies(data, originalCount, direction * stroke, strokeColor);
    // Mesh y points up, hence the sign. Being appended last, the shadow is drawn first, beneath
    // the outline.
    if (ShadowEnabled())
        AddVertexCopies(data, originalCount, {shadow.x, -shadow.y}, shadowColor);

    // With both effects 4 vertices have become 40, so 40 / 4 - 1 gives 9 copies.
    for (int subMesh = 0; subMesh < data.numSubmeshes; ++subMesh)
        PrependTriangleCopies(data.GetIndices(subMesh), originalCount, data.VertexCount() / originalCount - 1);
}

bool UIShadowModifier::ShadowEnabled() const
{
    return !UIMath::IsSame(shadow, {});
}

// A negative width counts as enabled and gives the same outline, since the directions are
// symmetric.
bool UIShadowModifier::StrokeEnabled() const
{
    return !Approximately(stroke, 0);
}

} // namespace fizzmere::ui
