#pragma once

#include <compare>
#include <string_view>
#include <vector>

namespace fizzmere::bake {

constexpr int SampleRate = 44100;

using Samples = std::vector<float>;

/// What an instrument is asked to play. It slides from `pitch` to `endPitch`, in semitones with 69 at 440 Hz.
struct Tone
{
    double pitch = 60;
    double endPitch = 60;
    double seconds = 0;

    auto operator<=>(const Tone&) const = default;
};

/// Struck and plucked instruments ring on after the tone's length; the others hold for it.
using Instrument = Samples (*)(const Tone&);

/// Null for an unknown name.
Instrument FindInstrument(std::string_view name);

/// Mixes in the echoes of a small room, lengthening the sound by their tail.
void AddReverb(Samples& samples, float amount);

} // namespace fizzmere::bake
