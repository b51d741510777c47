#pragma once

#include "core/object/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fizzmere {

/// A sound or a piece of music, decoded in memory. Its samples never change.
class SoundClip : public Object
{
public:
    /// One or two channels, interleaved.
    SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    ~SoundClip() override;

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<std::int16_t>& Samples() const { return samples; }

    /// Counted in one channel.
    int SampleCount() const { return static_cast<int>(samples.size()) / channels; }

    /// In seconds.
    float Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(sampleRate); }

private:
    std::string name;
    int sampleRate;
    int channels;
    std::vector<std::int16_t> samples;
};

} // namespace fizzmere
