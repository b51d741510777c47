/*
 * Shows whatever texture the renderer's material has. SetTexture swaps in a new material, while
 * OnFill either leaves the quad to UIQuad or tiles by letting the texture coordinates run past 1.
 */
#include "ui/widgets/quads/UITextureQuad.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

void UITextureQuad::Describe(TypeBuilder<UITextureQuad>& type)
{
    type.Name("UITextureQuad")
        .Base<UIQuad>()
        .Field("texture", &UITextureQuad::initialTexture)
        .Field("tiling", &UITextureQuad::tiling)
        .Field("repeatSize", &UITextureQuad::repeatSize)
        .Property("repeatOffset", &UITextureQuad::RepeatOffset, &UITextureQuad::SetRepeatOffset, Stored{});
}

void UITextureQuad::Initialize()
{
    // A material already on the renderer is kept as it is unless a starting texture was given.
    if (initialTexture || !GetMaterial())
        SetTexture(initialTexture ? initialTexture : Texture::White());
}

Ref<Material> UITextureQuad::GetMaterial()
{
    return GetRenderer()->SharedMaterial();
}

void UITextureQuad::SetTexture(Ref<Texture> texture)
{
    const Ref<Material> material = GetMaterial() ? GetMaterial()->Clone() : New<Material>();
    material->SetMainTexture(std::move(texture));
    // Keeps a later Initialize from putting the template's texture over one that was set before
    // it.
    initialTexture = nullptr;
    ShowMaterial(material);
}

void UITextureQuad::OnFill(MeshData& data)
{
    // One quad is enough for any number of tiles. A size of 200 by 100, tiles of 50 by 50 and an
    // offset of (0.25, 0) give u from 0.25 to 4.25 and v from 0 to 2.
    if (tiling == TileMode::Tile)
        data.AddCorners({{0, -Size().y}, {Size().x, 0}}, {repeatOffset, Size() / repeatSize + repeatOffset},
                        GetColor());
    else
        UIQuad::OnFill(data);
}

} // namespace fizzmere::ui
