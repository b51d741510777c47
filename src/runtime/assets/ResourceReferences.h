#pragma once

#include "core/object/Ref.h"

#include <string>

// For assets that name a resource without loading it along with themselves. Each read asks the resources anew.

namespace fizzmere {
class Texture;
}

namespace fizzmere::runtime {

struct TextureResource
{
    std::string path;

    Ref<Texture> GetTexture() const;
};

} // namespace fizzmere::runtime
