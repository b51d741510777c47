/*
 * Builds a rectangle with rounded corners lying outside the widget's own size. OnFill lays down
 * twelve vertices in a fixed order, connects them with the fixed index table, and then fans
 * triangles around each corner to fill its arc. The table and the order of the vertices must
 * change together.
 */
#include "ui/widgets/quads/UIRoundedRect.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

namespace {

/// The four bands along the sides, then the middle.
constexpr std::array coreIndicies{0, 2,  4, 0, 4,  3, 3, 5, 7, 3, 7, 6, 6, 8, 10,
                                  6, 10, 9, 9, 11, 1, 9, 1, 0, 0, 3, 6, 0, 6, 9};

} // namespace

void UIRoundedRect::Describe(TypeBuilder<UIRoundedRect>& type)
{
    type.Name("UIRoundedRect")
        .Base<UIWidget>()
        .Field("material", &UIRoundedRect::material)
        .Field("cornerSize", &UIRoundedRect::cornerSize)
        .Field("cornerSegments", &UIRoundedRect::cornerSegments);
}

Ref<Material> UIRoundedRect::GetMaterial()
{
    return material;
}

void UIRoundedRect::OnFill(MeshData& data)
{
    const Vector2 size = Size();
    const std::array<Vector2, 4> corners{{{0, 0}, {size.x, 0}, {size.x, -size.y}, {0, -size.y}}};

    // Clockwise from the top left corner, whose arc begins by pointing left.
    const auto addOnArc = [&](int corner, float along) {
        // For corner 1 and along 0.5 the angle is pi / 4, pointing up and to the right.
        const float angle = (static_cast<float>(corner - 1) + along) * pi / 2;
        data.verts.emplace_back(corners[corner] + cornerSize * Vector2(std::sin(angle), std::cos(angle)), 0);
        return data.VertexCount() - 1;
    };
    for (int corner = 0; corner < 4; ++corner)
    {
        // Corner k takes places 3k for itself, 3k + 1 for the start of its arc and 3k + 2 for the
        // end. The index table counts from 0, so verts must be empty on entry.
        data.verts.emplace_back(corners[corner], 0);
        addOnArc(corner, 0);
        addOnArc(corner, 1);
    }

    auto& indices = data.GetIndices();
    indices.assign(coreIndicies.begin(), coreIndicies.end());
    for (int corner = 0; corner < 4; ++corner)
        for (int segment = 1, center = 3 * corner, previous = center + 1; segment <= cornerSegments; ++segment)
        {
            const float along = static_cast<float>(segment) / static_cast<float>(cornerSegments);
            // The last segment ends on the existing arc end instead of adding a vertex. With 3
            // segments corner 0 gets the triangles 0 1 12, 0 12 13 and 0 13 2.
            const int next = segment == cornerSegments ? center + 2 : addOnArc(corner, along);
            indices.insert(indices.end(), {center, std::exchange(previous, next), next});
        }
}

} // namespace fizzmere::ui
