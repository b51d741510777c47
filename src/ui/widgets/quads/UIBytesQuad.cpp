/*
 * Reads a resource as bytes and decodes them into a new texture, which UILoadedQuad then puts on
 * its material.
 */
#include "ui/widgets/quads/UIBytesQuad.h"

#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace fizzmere::ui {

void UIBytesQuad::Describe(TypeBuilder<UIBytesQuad>& type)
{
    type.Name("UIBytesQuad").Base<UILoadedQuad>().Field("textureWrapMode", &UIBytesQuad::textureWrapMode);
}

Ref<Texture> UIBytesQuad::Acquire(const std::string& path)
{
    const auto bytes = Resources::Load<TextAsset>(path);
    // Null leaves the base without an asset, so a later LoadTexture tries again.
    if (!bytes)
        return nullptr;
    Resources::Unload(bytes);

    Ref<Texture> texture = Texture::Decode(std::as_bytes(std::span(bytes->Text())));
    if (texture)
        texture->SetWrapMode(textureWrapMode);
    return texture;
}

} // namespace fizzmere::ui
