/*
 * Registers the rendering types with a type module: Renderer and MeshRenderer supply their own
 * descriptions through Describe, while the textures and two enums are described in place.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace fizzmere {

void RegisterRenderTypes(TypeModule& module)
{
    module.Add<Mesh, Material, Renderer, MeshRenderer, Camera, Font>();
    module.Add<Texture>("Texture").Property("wrapMode", &Texture::WrapMode, &Texture::SetWrapMode);
    // Setting the size goes through Resize, while reading it converts what Texture reports.
    module.Add<RenderTexture>("RenderTexture")
        .Base<Texture>()
        .Property("size", [](const Texture& texture) { return Vector2Int(texture.Size()); }, &RenderTexture::Resize);
    module.Add<TextureWrapMode>("TextureWrapMode").Names({"Repeat", "Clamp"});
    module.Add<ClearMode>("ClearMode").Names({"SolidColor", "Nothing"});
}

} // namespace fizzmere
