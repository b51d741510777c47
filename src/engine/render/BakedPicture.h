#pragma once

#include "core/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace fizzmere {

struct Pixel;

/// The game's own form of a baked picture, which decodes many times faster than PNG: a small header, then blocks of a
/// few rows from the top of the picture down, each holding its rows bottom row first, as Image does, their
/// straight-alpha RGBA bytes packed on their own with a simple byte codec of literal runs and copies of what came
/// before. A block unpacks straight into an image's pixels. After the picture a file may hold its smaller levels in
/// the same form, each half the size of the one before and multiplied by its alpha, as the graphics card holds them.
/// docs/assets.md describes the bytes.
namespace BakedPicture {

/// The first bytes of every baked picture.
constexpr std::uint32_t Signature = 0x5850'5A46; // "FZPX" as it lies in the file

/// Whether the bytes start as a baked picture does. They may still be damaged.
bool IsBaked(std::span<const std::byte> bytes);

/// The width and height that the header declares, when the header is whole and the block table fits the file; none
/// otherwise. The blocks themselves may still be damaged.
std::optional<Vector2Int> DeclaredSize(std::span<const std::byte> bytes);

/// Takes the rows from `firstRow` up, bottom row first, as Image holds them.
using BlockReceiver = std::function<void(int firstRow, std::span<const Pixel> rows)>;

/// How many smaller levels follow the picture: 0 for none, or for a damaged file. Level 1 is half the picture's size,
/// rounded down and at least one pixel, and each further one half the one before.
int LevelCount(std::span<const std::byte> bytes);

/// Unpacks the blocks in the file's order, from the top of the picture down, and hands each on; after each, `hasRead`
/// hears how many of the bytes lie behind. False for a damaged or truncated picture, perhaps after some blocks. Nothing
/// is ever read or written outside the bytes and the blocks.
bool Read(std::span<const std::byte> bytes, const BlockReceiver& take,
          const std::function<void(std::size_t)>& hasRead = nullptr);

/// The same for a level: 0 is the picture, with straight alpha; a smaller one has its colours multiplied by its alpha.
/// False too when the file has no such level.
bool ReadLevel(std::span<const std::byte> bytes, int level, const BlockReceiver& take,
               const std::function<void(std::size_t)>& hasRead = nullptr);

/// Unpacks the whole picture, or one of its levels, straight into `image`, which holds its pixels as Image does. False
/// for a damaged or truncated picture, or one of another size, when `image` may hold some of it.
bool ReadInto(std::span<const std::byte> bytes, std::span<Pixel> image, int level = 0);

/// Unpacks one block's bytes into exactly `into.size()` bytes. False when they do not make exactly that many.
bool Unpack(std::span<const std::byte> packed, std::span<std::byte> into);

} // namespace BakedPicture
} // namespace fizzmere
