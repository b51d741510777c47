/*
 * Keeps 16-bit samples either in a vector of its own or as a view into a mapped file, and reads
 * both through the same span.
 */
#include "engine/audio/SoundClip.h"

#include "core/Error.h"
#include "engine/audio/SoundOutput.h"
#include "engine/resources/MappedFile.h"

#include <fmt/format.h>

namespace fizzmere {

// The span views the member, not the moved-from parameter, and relies on `decoded` being declared
// before `samples`.
SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), decoded(std::move(samples)), samples(decoded)
{
    Check();
}

SoundClip::SoundClip(std::string name, int sampleRate, int channels, Ref<MappedFile> file,
                     std::span<const std::int16_t> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), file(std::move(file)), samples(samples)
{
    Check();
}

SoundClip::~SoundClip()
{
    SoundOutput::Forget(*this);
}

void SoundClip::ForgetReadSamples() const
{
    // Decoded samples have no file to be read from again, so they stay.
    if (file)
        file->Evict({reinterpret_cast<const char*>(samples.data()), samples.size_bytes()});
}

void SoundClip::Check() const
{
    // SampleCount and Length divide by these two, so neither may be zero.
    if (sampleRate <= 0 || channels < 1 || channels > 2)
    {
        throw Error(ErrorKind::Format,
                    fmt::format("Sound '{}' cannot have {} channels at {} Hz", name, channels, sampleRate));
    }
}

} // namespace fizzmere
