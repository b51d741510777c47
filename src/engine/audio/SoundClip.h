#pragma once

#include "core/object/Ref.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fizzmere {

class MappedFile;

/// A sound or a piece of music, decoded in memory or read in place from its file. Its samples never change.
class SoundClip : public Object
{
public:
    /// One or two channels, interleaved.
    SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    /// The samples lie in the file, which the clip keeps open.
    SoundClip(std::string name, int sampleRate, int channels, Ref<MappedFile> file,
              std::span<const std::int16_t> samples);
    ~SoundClip() override;

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    std::span<const std::int16_t> Samples() const { return samples; }

    /// Counted in one channel.
    int SampleCount() const { return static_cast<int>(samples.size()) / channels; }

    /// In seconds.
    float Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(sampleRate); }

    /// Lets the memory of samples read in place go once the sound card holds a copy of its own; they are read again
    /// when next needed.
    void ForgetReadSamples() const;

private:
    void Check() const;

    std::string name;
    int sampleRate;
    int channels;
    std::vector<std::int16_t> decoded;
    Ref<MappedFile> file;
    std::span<const std::int16_t> samples;
};

} // namespace fizzmere
