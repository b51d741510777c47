#include "engine/storage/StoreLog.h"

#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace fizzmere::StoreLog {
namespace {

// The log's layout: a header, then one frame a page written, each with a header of its own. Every frame carries the
// header's salts and a running checksum over the frames before it; the last frame of a write also carries the
// file's length in pages, and only writes that end so count.
constexpr std::size_t HeaderSize = 32;
constexpr std::size_t FrameHeaderSize = 24;
constexpr std::uint32_t Magic = 0x377f0682;
constexpr std::uint32_t Version = 3007000;

// The index starts with two copies of its header, each checksummed in the machine's own byte order. It records,
// among other things, the log's salts and the last frame of the last write that counted.
constexpr std::size_t IndexHeaderSize = 48;
constexpr std::size_t IndexLastFrame = 16;
constexpr std::size_t IndexSalts = 32;
constexpr std::size_t IndexChecksum = 40;
constexpr std::size_t IndexInitialised = 12;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

std::uint32_t Native(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

using Checksum = std::array<std::uint32_t, 2>;

/// The running checksum over whole pairs of words, each read by `word`.
template <class Word>
Checksum Add(Checksum sum, std::string_view bytes, Word word)
{
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8)
    {
        sum[0] += word(bytes, at) + sum[1];
        sum[1] += word(bytes, at + 4) + sum[0];
    }
    return sum;
}

std::string ReadIfThere(const std::filesystem::path& file)
{
    try
    {
        return Files::Exists(file) ? Files::ReadBytes(file) : std::string();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

/// The last frame of the last write that the index counts, if the index is sound and belongs to this log.
std::optional<std::uint32_t> CountedFrames(std::string_view index, std::string_view salts)
{
    if (index.size() < 2 * IndexHeaderSize)
        return std::nullopt;
    const std::string_view header = index.substr(0, IndexHeaderSize);
    const Checksum sum = Add({0, 0}, header.substr(0, IndexChecksum), Native);
    if (header != index.substr(IndexHeaderSize, IndexHeaderSize) || header[IndexInitialised] == 0 ||
        Native(header, IndexChecksum) != sum[0] || Native(header, IndexChecksum + 4) != sum[1] ||
        header.substr(IndexSalts, 8) != salts)
        return std::nullopt;
    return Native(header, IndexLastFrame);
}

} // namespace

std::filesystem::path Of(const std::filesystem::path& file)
{
    return file.string() + "-wal";
}

std::filesystem::path IndexOf(const std::filesystem::path& file)
{
    return file.string() + "-shm";
}

std::optional<std::string> LostWrites(const std::filesystem::path& file)
{
    const std::string log = ReadIfThere(Of(file));
    if (log.size() <= HeaderSize)
        return std::nullopt;

    const std::uint32_t magic = BigEndian(log, 0);
    const std::uint32_t pageSize = BigEndian(log, 8);
    const auto word = magic == (Magic | 1) ? BigEndian : LittleEndian;
    Checksum sum = Add({0, 0}, std::string_view(log).substr(0, 24), word);
    if ((magic | 1) != (Magic | 1) || BigEndian(log, 4) != Version || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0 || BigEndian(log, 24) != sum[0] || BigEndian(log, 28) != sum[1])
        return fmt::format("the header of its log '{}' is damaged, so none of the {} bytes of writes in it can be read",
                           Of(file).string(), log.size() - HeaderSize);

    const std::string_view salts = std::string_view(log).substr(16, 8);
    const std::size_t frameSize = FrameHeaderSize + pageSize;
    std::uint32_t frames = 0;
    std::uint32_t counted = 0;
    std::size_t at = HeaderSize;
    // The frames that the store will read: each sound, up to the last that ends a write.
    for (; at + frameSize <= log.size(); at += frameSize)
    {
        const std::string_view frame = std::string_view(log).substr(at, frameSize);
        sum = Add(sum, frame.substr(0, 8), word);
        sum = Add(sum, frame.substr(FrameHeaderSize), word);
        if (BigEndian(frame, 0) == 0 || frame.substr(8, 8) != salts || BigEndian(frame, 16) != sum[0] ||
            BigEndian(frame, 20) != sum[1])
            break;
        ++frames;
        if (BigEndian(frame, 4) != 0)
            counted = frames;
    }

    // Past them, a write that was cut off by a kill has no end; one that has an end was lost to damage. The frame that
    // stopped the reading may itself be the end of a write that a kill cut off between the frame's header and its
    // page, which are written apart: where the index says what had been written, it is damage only if counted there.
    const auto indexed = CountedFrames(ReadIfThere(IndexOf(file)), salts);
    for (std::size_t later = at; later + frameSize <= log.size(); later += frameSize)
        if (log.compare(later + 8, 8, salts) == 0 && BigEndian(log, later + 4) != 0 &&
            (later > at || !indexed || *indexed > frames))
            return fmt::format("its log '{}' is damaged at byte {}, and the writes after that are lost",
                               Of(file).string(), at);

    if (indexed && *indexed > counted)
        return fmt::format("its log '{}' was cut off: it holds {} of the {} pages that it had written",
                           Of(file).string(), counted, *indexed);
    return std::nullopt;
}

} // namespace fizzmere::StoreLog
