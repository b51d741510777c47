/*
 * Fills the mesh with one quad, sized to the widget or to the texture's aspect within it. The
 * aspect ties the mesh to the texture, so ShowMaterial asks for a refill when it is kept.
 */
#include "ui/widgets/quads/UIQuad.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

void UIQuad::Describe(TypeBuilder<UIQuad>& type)
{
    type.Name("UIQuad")
        .Base<UIWidget>()
        .Abstract()
        .Field("keepAspect", &UIQuad::keepAspect)
        .Field("mirrorX", &UIQuad::mirrorX)
        .Field("mirrorY", &UIQuad::mirrorY);
}

void UIQuad::CorrectAspect(AspectCorrection correction)
{
    if (MainTexture())
        SetSize(SizeWithTextureAspect(correction));
}

void UIQuad::OnFill(MeshData& data)
{
    // The origin is the top left corner and y points up: a widget of 200 by 100 has its centre at
    // (100, -50).
    const Vector2 center = Size() * Vector2(0.5f, -0.5f);
    const Vector2 half = (keepAspect ? SizeWithTextureAspect(AspectCorrection::Fit) : Size()) / 2.f;
    // The flags turn into 0 or 1. With only mirrorX set the corners get (1, 0) and (0, 1), so u
    // runs backwards.
    const Vector2 firstTexCoord(mirrorX, mirrorY);
    data.AddCorners({center - half, center + half}, {firstTexCoord, 1.f - firstTexCoord}, GetColor());
}

void UIQuad::ShowMaterial(Ref<Material> material)
{
    GetRenderer()->SetSharedMaterial(std::move(material));
    if (keepAspect)
        MarkAsChanged();
}

Vector2 UIQuad::SizeWithTextureAspect(AspectCorrection correction)
{
    const Ref<Texture> texture = MainTexture();
    return texture ? UIUtility::CorrectSizeToAspect(Size(), texture->Size().x / texture->Size().y, correction) : Size();
}

} // namespace fizzmere::ui
