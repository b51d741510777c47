#include "runtime/assets/ResourceReferences.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace fizzmere::runtime {

Ref<TextAsset> TextAssetResource::GetTextAsset() const
{
    return Resources::Load<TextAsset>(path);
}

Ref<Texture> TextureResource::GetTexture() const
{
    return Resources::Load<Texture>(path);
}

} // namespace fizzmere::runtime
