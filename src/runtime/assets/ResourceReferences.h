#pragma once

#include "core/object/Ref.h"

#include <string>

// For assets that name a resource without loading it along with themselves. Each read asks the resources anew.

namespace fizzmere {
class TextAsset;
class Texture;
} // namespace fizzmere

namespace fizzmere::runtime {

struct TextAssetResource
{
    std::string path;

    Ref<TextAsset> GetTextAsset() const;
};

struct TextureResource
{
    std::string path;

    Ref<Texture> GetTexture() const;
};

} // namespace fizzmere::runtime
