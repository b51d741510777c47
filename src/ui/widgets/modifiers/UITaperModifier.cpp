/*
 * Pulls vertices sideways towards the mesh's vertical centre line, the more the lower they lie.
 * Taper is static, so UITaperedSprite applies it to its own fill too.
 */
#include "ui/widgets/modifiers/UITaperModifier.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

void UITaperModifier::Describe(TypeBuilder<UITaperModifier>& type)
{
    type.Name("UITaperModifier")
        .Base<UIWidgetModifier>()
        .Property("height", &UITaperModifier::Height, &UITaperModifier::SetHeight, Stored{});
}

void UITaperModifier::Modify(MeshData& data)
{
    Taper(data, height);
}

void UITaperModifier::Taper(MeshData& data, float amount)
{
    const UIBounds bounds = data.GetMinMax();
    const float centerX = bounds.Center().x;
    for (Vector3& vertex : data.verts)
    {
        // At width 100 and amount 0.5 the inset is 0 at the top and 25 at the bottom.
        const float inset = bounds.Size().x * amount / 2 * InverseLerp(bounds.max.y, bounds.min.y, vertex.y);
        // The clamp keeps inner vertices from crossing the centre line.
        vertex.x = vertex.x > centerX ? std::max(vertex.x - inset, centerX) : std::min(vertex.x + inset, centerX);
    }
}

} // namespace fizzmere::ui
