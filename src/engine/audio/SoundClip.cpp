#include "engine/audio/SoundClip.h"

#include "core/Error.h"
#include "engine/audio/SoundOutput.h"

#include <fmt/format.h>

namespace fizzmere {

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), samples(std::move(samples))
{
    if (sampleRate <= 0 || channels < 1 || channels > 2)
    {
        throw Error(ErrorKind::Format,
                    fmt::format("Sound '{}' cannot have {} channels at {} Hz", this->name, channels, sampleRate));
    }
}

SoundClip::~SoundClip()
{
    SoundOutput::Forget(*this);
}

} // namespace fizzmere
