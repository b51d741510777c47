#pragma once

#include "Image.h"

#include <string>
#include <string_view>

namespace fizzmere::bake {

/// The game's own form of a picture, which it decodes many times faster than PNG; docs/assets.md describes the bytes.
std::string ToPicture(const Image& image);

/// Packs bytes with the game's byte codec, whose copies reach back at most 65535 bytes. `rowBytes` is how far back
/// the same place of the row above lies, which is tried with the pixel before and the last place of the same bytes.
std::string Pack(std::string_view bytes, std::size_t rowBytes);

} // namespace fizzmere::bake
