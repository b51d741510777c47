/*
 * Recolours a widget's mesh vertex by vertex, and skips colour changes below a small threshold.
 */
#include "ui/effects/UIGradient.h"

#include "core/math/Scalar.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

void UIGradient::ChangeColor(Color& setting, const Color& value)
{
    const Vector4 difference =
        Vector4(value.r, value.g, value.b, value.a) - Vector4(setting.r, setting.g, setting.b, setting.a);
    // This is the squared distance, so colours less than 1e-5 apart count as equal.
    if (glm::dot(difference, difference) >= 1e-10f)
        Change(setting, value);
}

void UIGradient::Modify(MeshData& data)
{
    const auto [min, max] = data.GetMinMax();
    data.colors.clear();
    // With y from 0 to 10, a vertical gradient gives a vertex at 7.5 the factor 0.25, a quarter of
    // the way to color2.
    for (const Vector3& vertex : data.verts)
        data.colors.push_back(Lerp(color1, color2,
                                   direction == GradientDirection::Vertical ? InverseLerp(max.y, min.y, vertex.y)
                                                                            : InverseLerp(min.x, max.x, vertex.x)));
}

} // namespace fizzmere::ui
