/*
 * Keeps the resource path, the material and the held texture in step. Subclasses supply the
 * texture through Acquire and may give it back through Release, which runs once for each texture
 * that was acquired.
 */
#include "ui/widgets/quads/UILoadedQuad.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"

namespace fizzmere::ui {

void UILoadedQuad::Describe(TypeBuilder<UILoadedQuad>& type)
{
    type.Name("UILoadedQuad")
        .Base<UIQuad>()
        .Abstract()
        .Field("textureResourcePath", &UILoadedQuad::textureResourcePath)
        .Field("shader", &UILoadedQuad::shaderName);
}

void UILoadedQuad::OnDestroyed()
{
    UnloadTexture();
    UIQuad::OnDestroyed();
}

void UILoadedQuad::SetTextureResource(std::string path)
{
    // An unset path equals no string, so the first call goes on to load.
    if (path == textureResourcePath)
        return;
    // Must precede the assignment, because Release is given the path that the texture was acquired
    // under.
    UnloadTexture();
    textureResourcePath = std::move(path);
    LoadTexture();
}

void UILoadedQuad::LoadTexture()
{
    if (!textureResourcePath || asset)
        return;
    PrepareMaterial();
    asset = Acquire(*textureResourcePath);
    material->SetMainTexture(asset);
    ShowMaterial(material);
}

void UILoadedQuad::UnloadTexture()
{
    if (!asset)
        return;
    // The material exists whenever an asset does, since LoadTexture prepares it before acquiring.
    material->SetMainTexture(nullptr);
    Release(*textureResourcePath, std::exchange(asset, nullptr));
}

void UILoadedQuad::PrepareMaterial()
{
    if (!material)
        material = New<Material>();
    material->SetShader(GetShader());
}

} // namespace fizzmere::ui
