/*
 * Looks the texture up by its stored path on each call and keeps no reference to it.
 */
#include "runtime/assets/ResourceReferences.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace fizzmere::runtime {

Ref<Texture> TextureResource::GetTexture() const
{
    return Resources::Load<Texture>(path);
}

} // namespace fizzmere::runtime
