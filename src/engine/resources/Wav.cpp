#include "engine/resources/Wav.h"

#include "engine/audio/SoundClip.h"

#include <bit>
#include <cstring>

namespace fizzmere {

namespace {

static_assert(std::endian::native == std::endian::little);

struct SampleFormat
{
    std::uint16_t encoding;
    std::uint16_t channels;
    std::int32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t bytesPerFrame;
    std::uint16_t bitsPerSample;
};

/// Empty when it is missing or cut short.
std::string_view FindChunk(std::string_view wav, std::string_view id)
{
    for (std::size_t at = 12; at + 8 <= wav.size();)
    {
        std::uint32_t size = 0;
        std::memcpy(&size, wav.data() + at + 4, sizeof(size));
        if (size > wav.size() - at - 8)
            break;
        if (wav.substr(at, 4) == id)
            return wav.substr(at + 8, size);
        at += std::size_t(8) + size + size % 2;
    }
    return {};
}

} // namespace

Ref<SoundClip> DecodeWav(std::string name, std::string_view bytes)
{
    const std::string_view header = FindChunk(bytes, "fmt ");
    const std::string_view data = FindChunk(bytes, "data");
    SampleFormat format;
    if (!bytes.starts_with("RIFF") || header.size() < sizeof(format) || data.size() < 4)
        return nullptr;

    std::memcpy(&format, header.data(), sizeof(format));
    const bool isPlain16Bit = format.encoding == 1 && format.bitsPerSample == 16;
    if (!isPlain16Bit || format.channels < 1 || format.channels > 2 || format.sampleRate <= 0)
        return nullptr;

    std::vector<std::int16_t> samples(data.size() / 2 / format.channels * format.channels);
    std::memcpy(samples.data(), data.data(), 2 * samples.size());
    return New<SoundClip>(std::move(name), format.sampleRate, format.channels, std::move(samples));
}

} // namespace fizzmere
