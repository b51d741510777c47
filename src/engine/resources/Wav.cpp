#include "engine/resources/Wav.h"

#include "engine/audio/SoundClip.h"
#include "engine/resources/MappedFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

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

struct Parsed
{
    SampleFormat format;
    std::string_view samples;
};

/// The samples' bytes, whole frames only. None unless they are plain 16-bit samples in one or two channels.
std::optional<Parsed> Parse(std::string_view bytes)
{
    const std::string_view header = FindChunk(bytes, "fmt ");
    const std::string_view data = FindChunk(bytes, "data");
    SampleFormat format;
    if (!bytes.starts_with("RIFF") || header.size() < sizeof(format) || data.size() < 4)
        return std::nullopt;

    std::memcpy(&format, header.data(), sizeof(format));
    const bool isPlain16Bit = format.encoding == 1 && format.bitsPerSample == 16;
    if (!isPlain16Bit || format.channels < 1 || format.channels > 2 || format.sampleRate <= 0)
        return std::nullopt;
    const std::size_t frameBytes = std::size_t(2) * format.channels;
    return Parsed{format, data.substr(0, data.size() / frameBytes * frameBytes)};
}

} // namespace

Ref<SoundClip> DecodeWav(std::string name, std::string_view bytes)
{
    const std::optional<Parsed> wav = Parse(bytes);
    if (!wav)
        return nullptr;
    std::vector<std::int16_t> samples(wav->samples.size() / 2);
    std::memcpy(samples.data(), wav->samples.data(), wav->samples.size());
    return New<SoundClip>(std::move(name), wav->format.sampleRate, wav->format.channels, std::move(samples));
}

Ref<SoundClip> ReadWavInPlace(std::string name, Ref<MappedFile> file)
{
    const std::optional<Parsed> wav = Parse(file->Bytes());
    // The header's pages are not needed again, and the samples' only as they are played.
    file->Evict(file->Bytes());
    if (!wav)
        return nullptr;
    // Chunks begin at even offsets and the mapping on a page, so the samples are aligned; but never rely on it.
    if (reinterpret_cast<std::uintptr_t>(wav->samples.data()) % alignof(std::int16_t) != 0)
        return DecodeWav(std::move(name), file->Bytes());
    const std::span samples(reinterpret_cast<const std::int16_t*>(wav->samples.data()), wav->samples.size() / 2);
    return New<SoundClip>(std::move(name), wav->format.sampleRate, wav->format.channels, std::move(file), samples);
}

} // namespace fizzmere
