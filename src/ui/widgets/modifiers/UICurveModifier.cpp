/*
 * Lifts each vertex by a sine of its place across the span, centred on the mesh.
 */
#include "ui/widgets/modifiers/UICurveModifier.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

void UICurveModifier::Describe(TypeBuilder<UICurveModifier>& type)
{
    type.Name("UICurveModifier")
        .Base<UIWidgetModifier>()
        .Property("height", &UICurveModifier::Height, &UICurveModifier::SetHeight, Stored{})
        .Property("width", &UICurveModifier::Width, &UICurveModifier::SetWidth, Stored{});
}

void UICurveModifier::Modify(MeshData& data)
{
    const UIBounds bounds = data.GetMinMax();
    // A width of practically 0 means the mesh's own. A mesh with no width either is left alone, as
    // the sine below divides by the span.
    const float span = width > 1e-5f ? width : bounds.Size().x;
    if (span == 0)
        return;

    const float left = bounds.Center().x - span / 2;
    // With a height of 10, the ends stay put, a quarter of the way along rises by about 7.07 and
    // the middle by 10.
    for (Vector3& vertex : data.verts)
        vertex = {vertex.x, vertex.y + std::sin(pi * (vertex.x - left) / span) * height, 0};
}

} // namespace fizzmere::ui
