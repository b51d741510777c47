/*
 * Remaps a mesh's texture coordinates: the range its vertices already use is cut down to a chosen
 * part, which is then spread linearly over the mesh's bounds.
 */
#include "popups/widgets/UITextureCoordRectangle.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::popups {

void UITextureCoordRectangle::Describe(TypeBuilder<UITextureCoordRectangle>& type)
{
    type.Name("UITextureCoordRectangle")
        .Base<UIWidgetModifier>()
        .Field("startCoord", &UITextureCoordRectangle::startCoord)
        .Field("endCoord", &UITextureCoordRectangle::endCoord);
}

void UITextureCoordRectangle::Modify(ui::MeshData& data)
{
    if (data.IsEmpty())
        return;

    // A vertex without texture coordinates has (0, 0).
    data.uvs.resize(data.verts.size());
    // The old range must be read in full before the last loop overwrites the coordinates.
    Vector2 uvMin = data.uvs.front();
    Vector2 uvMax = uvMin;
    for (const Vector2& uv : data.uvs)
    {
        uvMin = glm::min(uvMin, uv);
        uvMax = glm::max(uvMax, uv);
    }
    // With coordinates from 0.5 to 1 and a startCoord of 0.5, `from` is 0.75.
    const Vector2 from = glm::mix(uvMin, uvMax, startCoord);
    const Vector2 to = glm::mix(uvMin, uvMax, endCoord);

    const ui::UIBounds bounds = data.GetMinMax();
    // The floor avoids a division by zero for a mesh without width or height.
    const Vector2 extent = glm::max(Vector2(bounds.max) - Vector2(bounds.min), Vector2(1e-6f));
    for (std::size_t i = 0; i < data.verts.size(); ++i)
        data.uvs[i] = glm::mix(from, to, glm::clamp((Vector2(data.verts[i]) - Vector2(bounds.min)) / extent, 0.f, 1.f));
}

} // namespace fizzmere::popups
