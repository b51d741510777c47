#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace fizzmere::board_view {

/// Gives its renderer a texture decoded from an image file that is kept as raw bytes.
class LoadBytesTextureForRenderer : public Component
{
public:
    static void Describe(TypeBuilder<LoadBytesTextureForRenderer>& type);

    std::string textureResourcePath;
    TextureWrapMode textureWrapMode = TextureWrapMode::Repeat;

private:
    void OnStarted() override;
};

} // namespace fizzmere::board_view
