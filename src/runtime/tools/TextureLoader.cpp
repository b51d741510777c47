#include "runtime/tools/TextureLoader.h"

#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

Ref<Texture> TextureLoader::LoadTexture(const std::string& filePath)
{
    Ref<Texture> texture = Texture::Decode(Files::ReadBytes(filePath));
    if (!texture)
        throw StorageError(StorageFault::Other, fmt::format("Cannot load '{}': it is no image", filePath));
    return texture;
}

} // namespace fizzmere::runtime
