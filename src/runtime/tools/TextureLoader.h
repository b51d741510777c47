#pragma once

#include "core/object/Ref.h"

#include <string>

// Loads pictures from files into textures.

namespace fizzmere {
class Texture;
}

namespace fizzmere::runtime {

class ITextureLoader : public virtual Object
{
public:
    /// Throws a StorageError for a file that is missing, or is no PNG or JPEG.
    virtual Ref<Texture> LoadTexture(const std::string& filePath) = 0;
};

class TextureLoader : public ITextureLoader
{
public:
    Ref<Texture> LoadTexture(const std::string& filePath) override;
};

} // namespace fizzmere::runtime
