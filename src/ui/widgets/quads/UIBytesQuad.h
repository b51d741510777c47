#pragma once

#include "engine/render/Texture.h"
#include "ui/widgets/quads/UILoadedQuad.h"

namespace fizzmere::ui {

/// Decodes a PNG or JPEG from a raw-bytes resource into a texture of its own.
class UIBytesQuad : public UILoadedQuad
{
public:
    /// Applies from the next load.
    TextureWrapMode textureWrapMode = TextureWrapMode::Repeat;

    static void Describe(TypeBuilder<UIBytesQuad>& type);

private:
    Ref<Texture> Acquire(const std::string& path) override;
};

} // namespace fizzmere::ui
