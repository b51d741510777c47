#include "engine/render/BakedPicture.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace fizzmere::BakedPicture {
namespace {

static_assert(sizeof(Pixel) == 4, "a block's bytes are its pixels");

/// A file of the first version holds the picture alone; one of the second also its smaller levels.
constexpr std::uint16_t PictureAlone = 1;
constexpr std::uint16_t WithLevels = 2;
constexpr std::size_t HeaderBytes = 16;
/// The second version's count of smaller levels follows the first's header.
constexpr std::size_t LevelCountBytes = 4;

/// A block holds at most this many pixels, so that a damaged header cannot make the reader claim more.
constexpr std::size_t MaxBlockPixels = 1 << 20;

/// The shortest copy that a step holds.
constexpr std::size_t MinCopy = 4;

/// The most that a packed byte can stand for: a copy's every added length byte adds at most 255 bytes, and a step's
/// token and distance at most 19 (the fifteen of the token and MinCopy) over three bytes.
constexpr std::size_t MostUnpackedPerByte = 255;

std::uint32_t ReadLittle(std::span<const std::byte> bytes, std::size_t at, std::size_t length)
{
    std::uint32_t value = 0;
    for (std::size_t i = length; i-- > 0;)
        value = value << 8 | std::to_integer<std::uint32_t>(bytes[at + i]);
    return value;
}

/// One level of the file: the picture itself or one of its smaller levels. Offsets count from the file's start.
struct Header
{
    int width = 0;
    int height = 0;
    int rowsPerBlock = 0;
    std::size_t blockCount = 0;
    /// Where the table of packed sizes starts, where the first block starts, and where the last one ends.
    std::size_t tableStart = 0;
    std::size_t blocksStart = 0;
    std::size_t end = 0;
};

/// The header of a level that starts at `at` and its block table, which must fit the file. No step unpacks to more
/// than MostUnpackedPerByte bytes a byte, so that a small file cannot claim a huge picture.
std::optional<Header> ReadLevelHeader(std::span<const std::byte> bytes, std::size_t at, std::uint16_t version)
{
    if (bytes.size() - at < HeaderBytes || ReadLittle(bytes, at, 4) != Signature ||
        ReadLittle(bytes, at + 4, 2) != version)
        return std::nullopt;
    const std::uint32_t rows = ReadLittle(bytes, at + 6, 2);
    const std::uint32_t width = ReadLittle(bytes, at + 8, 4);
    const std::uint32_t height = ReadLittle(bytes, at + 12, 4);
    if (rows < 1 || width < 1 || height < 1 || width > Image::MaxSize || height > Image::MaxSize ||
        static_cast<std::size_t>(rows) * width > MaxBlockPixels)
        return std::nullopt;

    Header header{.width = static_cast<int>(width),
                  .height = static_cast<int>(height),
                  .rowsPerBlock = static_cast<int>(std::min(rows, height))};
    header.blockCount = (height + rows - 1) / rows;
    header.tableStart = at + HeaderBytes + (version == WithLevels ? LevelCountBytes : 0);
    header.blocksStart = header.tableStart + 4 * header.blockCount;
    if (header.blocksStart > bytes.size())
        return std::nullopt;
    header.end = header.blocksStart;
    for (std::size_t block = 0, top = height; block < header.blockCount; ++block)
    {
        const std::size_t size = ReadLittle(bytes, header.tableStart + 4 * block, 4);
        const std::size_t rowsHere = std::min<std::size_t>(rows, top);
        top -= rowsHere;
        if (rowsHere * width * sizeof(Pixel) > size * MostUnpackedPerByte || size > bytes.size() - header.end)
            return std::nullopt;
        header.end += size;
    }
    return header;
}

/// Each smaller level is half the size of the one before, as the graphics card halves a level.
Vector2Int HalfOf(const Header& level)
{
    return {std::max(1, level.width / 2), std::max(1, level.height / 2)};
}

/// The headers of the picture and of the smaller levels that follow it, up to `upTo`. The levels must end where the
/// file does: a truncated or lengthened file is damaged.
std::optional<Header> ReadHeader(std::span<const std::byte> bytes, int upTo = 0)
{
    if (bytes.size() < HeaderBytes)
        return std::nullopt;
    const auto version = static_cast<std::uint16_t>(ReadLittle(bytes, 4, 2));
    if (version != PictureAlone && version != WithLevels)
        return std::nullopt;
    std::optional<Header> level = ReadLevelHeader(bytes, 0, version);
    if (!level)
        return std::nullopt;
    const std::uint32_t levels = version == WithLevels ? ReadLittle(bytes, HeaderBytes, LevelCountBytes) : 0;
    // A level of one pixel has no smaller one.
    std::optional<Header> wanted = upTo == 0 ? level : std::nullopt;
    for (std::uint32_t index = 1; index <= levels; ++index)
    {
        if (level->width == 1 && level->height == 1)
            return std::nullopt;
        const Vector2Int half = HalfOf(*level);
        level = ReadLevelHeader(bytes, level->end, PictureAlone);
        if (!level || level->width != half.x || level->height != half.y)
            return std::nullopt;
        if (static_cast<int>(index) == upTo)
            wanted = level;
    }
    if (level->end != bytes.size() || !wanted)
        return std::nullopt;
    return wanted;
}

/// A length of the codec: its four bits, and when they are all set, the bytes after them added until one is below 255.
bool ReadLength(const std::byte*& at, const std::byte* end, std::size_t& length)
{
    if (length != 15)
        return true;
    for (;;)
    {
        if (at == end)
            return false;
        const auto more = std::to_integer<std::size_t>(*at++);
        length += more;
        if (more != 255)
            return true;
    }
}

/// Unpacks the blocks in the file's order, from the top of the picture down, each into the pixels that `into` gives
/// for its first row (counted from the bottom) and its row count; then tells `done`, with how many bytes lie behind.
template <class Into, class Done>
bool EachBlock(std::span<const std::byte> bytes, const Header& header, const Into& into, const Done& done)
{
    std::size_t at = header.blocksStart;
    int top = header.height;
    for (std::size_t index = 0; index < header.blockCount; ++index)
    {
        const int rows = std::min(header.rowsPerBlock, top);
        top -= rows;
        const std::size_t packedSize = ReadLittle(bytes, header.tableStart + 4 * index, 4);
        const std::span<Pixel> pixels = into(top, rows);
        if (!Unpack(bytes.subspan(at, packedSize), std::as_writable_bytes(pixels)))
            return false;
        at += packedSize;
        done(top, std::span<const Pixel>(pixels), at);
    }
    return true;
}

/// Most steps are short: when both sides have room, they move in one fixed-size copy, and the bytes past the step's
/// end are written over by the steps after it.
constexpr std::size_t ShortStep = 16;

} // namespace

bool IsBaked(std::span<const std::byte> bytes)
{
    return bytes.size() >= 4 && ReadLittle(bytes, 0, 4) == Signature;
}

std::optional<Vector2Int> DeclaredSize(std::span<const std::byte> bytes)
{
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header)
        return std::nullopt;
    return Vector2Int(header->width, header->height);
}

// Each step is a token byte, whose high four bits count the literal bytes that follow it and whose low four bits the
// length of the copy after them, less MinCopy; then a copy's distance back, two bytes. The last step has literals
// alone. Every count and distance is checked against what is left of both sides before any byte moves.
bool Unpack(std::span<const std::byte> packed, std::span<std::byte> into)
{
    const std::byte* in = packed.data();
    const std::byte* const inEnd = in + packed.size();
    std::byte* out = into.data();
    std::byte* const outStart = out;
    std::byte* const outEnd = out + into.size();
    while (in != inEnd)
    {
        const auto token = std::to_integer<std::size_t>(*in++);
        std::size_t literals = token >> 4;
        if (!ReadLength(in, inEnd, literals) || literals > static_cast<std::size_t>(inEnd - in) ||
            literals > static_cast<std::size_t>(outEnd - out))
            return false;
        if (literals <= ShortStep && inEnd - in >= static_cast<std::ptrdiff_t>(ShortStep) &&
            outEnd - out >= static_cast<std::ptrdiff_t>(ShortStep))
            std::memcpy(out, in, ShortStep);
        else
            std::memcpy(out, in, literals);
        in += literals;
        out += literals;
        if (in == inEnd)
            break;

        if (inEnd - in < 2)
            return false;
        const std::size_t distance = std::to_integer<std::size_t>(in[0]) | std::to_integer<std::size_t>(in[1]) << 8;
        in += 2;
        std::size_t length = token & 15;
        if (!ReadLength(in, inEnd, length))
            return false;
        length += MinCopy;
        if (distance == 0 || distance > static_cast<std::size_t>(out - outStart) ||
            length > static_cast<std::size_t>(outEnd - out))
            return false;

        const std::byte* const from = out - distance;
        const bool hasRoom = outEnd - out >= static_cast<std::ptrdiff_t>(ShortStep);
        if (length <= ShortStep && distance >= ShortStep && hasRoom)
            std::memcpy(out, from, ShortStep);
        else if (length <= ShortStep && distance >= MinCopy && hasRoom)
            // Four bytes at a time, each from bytes already made.
            for (std::size_t copied = 0; copied < length; copied += MinCopy)
                std::memcpy(out + copied, from + copied, MinCopy);
        else if (distance >= length)
            std::memcpy(out, from, length);
        else
            // The copy overlaps what it makes: it repeats the last `distance` bytes. Each round copies a whole number
            // of repeats from just behind, twice as many as the round before.
            for (std::size_t copied = 0, reach = distance; copied < length; copied += reach, reach *= 2)
                std::memcpy(out + copied, out + copied - reach, std::min(reach, length - copied));
        out += length;
    }
    return out == outEnd;
}

int LevelCount(std::span<const std::byte> bytes)
{
    if (!ReadHeader(bytes) || ReadLittle(bytes, 4, 2) != WithLevels)
        return 0;
    return static_cast<int>(ReadLittle(bytes, HeaderBytes, LevelCountBytes));
}

bool Read(std::span<const std::byte> bytes, const BlockReceiver& take, const std::function<void(std::size_t)>& hasRead)
{
    return ReadLevel(bytes, 0, take, hasRead);
}

bool ReadLevel(std::span<const std::byte> bytes, int level, const BlockReceiver& take,
               const std::function<void(std::size_t)>& hasRead)
{
    const std::optional<Header> header = level >= 0 ? ReadHeader(bytes, level) : std::nullopt;
    if (!header)
        return false;
    // Not cleared first: every byte is unpacked into, or the picture is refused.
    const auto block = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(header->rowsPerBlock) *
                                                                   header->width * sizeof(Pixel));
    return EachBlock(
        bytes, *header,
        [&](int, int rows) {
            return std::span(reinterpret_cast<Pixel*>(block.get()), static_cast<std::size_t>(rows) * header->width);
        },
        [&](int first, std::span<const Pixel> rows, std::size_t read) {
            take(first, rows);
            if (hasRead)
                hasRead(read);
        });
}

bool ReadInto(std::span<const std::byte> bytes, std::span<Pixel> image, int level)
{
    const std::optional<Header> header = level >= 0 ? ReadHeader(bytes, level) : std::nullopt;
    if (!header || image.size() != static_cast<std::size_t>(header->width) * header->height)
        return false;
    return EachBlock(
        bytes, *header,
        [&](int first, int rows) {
            return image.subspan(static_cast<std::size_t>(first) * header->width,
                                 static_cast<std::size_t>(rows) * header->width);
        },
        [](int, std::span<const Pixel>, std::size_t) {});
}

} // namespace fizzmere::BakedPicture
