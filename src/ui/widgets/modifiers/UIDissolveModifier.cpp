/*
 * Scales each vertex's alpha by how far it lies to the right of an edge that moves with the
 * progress.
 */
#include "ui/widgets/modifiers/UIDissolveModifier.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

void UIDissolveModifier::Describe(TypeBuilder<UIDissolveModifier>& type)
{
    type.Name("UIDissolveModifier")
        .Base<UIWidgetModifier>()
        .Property("progress", &UIDissolveModifier::Progress, &UIDissolveModifier::SetProgress, Stored{})
        .Property("dissolveWidth", &UIDissolveModifier::DissolveWidth, &UIDissolveModifier::SetDissolveWidth, Stored{});
}

void UIDissolveModifier::Modify(MeshData& data)
{
    const float edge = progress * data.GetMinMax().Size().x;
    for (std::size_t i = 0; i < data.colors.size(); ++i)
    {
        const float pastEdge = At(data.verts, i).x - edge;
        // With the edge at 50 and a dissolve width of 10, a vertex at 55 keeps half its alpha and
        // one at 60 keeps all. The test for 0 avoids 0 / 0 when the width is 0, which gives a hard
        // edge.
        data.colors[i].a *= pastEdge == 0 ? 0 : Clamp01(pastEdge / dissolveWidth);
    }
}

} // namespace fizzmere::ui
