/*
 * Reads a whole file into a string and hands its bytes to the texture decoder, turning an empty
 * result into an exception that names the file.
 */
#include "runtime/tools/TextureLoader.h"

#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

Ref<Texture> TextureLoader::LoadTexture(const std::string& filePath)
{
    const std::string bytes = Files::ReadBytes(filePath);
    Ref<Texture> texture = Texture::Decode(std::as_bytes(std::span(bytes)));
    if (!texture)
        throw StorageError(StorageFault::Other, fmt::format("Cannot load '{}': it is no image", filePath));
    return texture;
}

} // namespace fizzmere::runtime
