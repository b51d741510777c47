#pragma once

#include "engine/audio/SoundOutput.h"
#include "engine/scene/Component.h"

#include <optional>
#include <span>

namespace fizzmere {

/// Plays one clip. Its position follows the unscaled frame time, so it ends on time with or without a sound card.
/// It plays only while it is active and enabled.
class SoundSource : public Component
{
public:
    const Ref<SoundClip>& GetClip() const { return clip; }

    /// Another clip stops the source; the same one plays on.
    void SetClip(Ref<SoundClip> value);

    float Volume() const { return volume; }
    void SetVolume(float value);

    /// The playback rate.
    float Pitch() const { return pitch; }
    void SetPitch(float value);

    void SetLoop(bool value);

    /// Goes on from the position after a pause or a seek; a source that is playing starts over.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return voice.has_value(); }

    float PlaybackTime() const { return static_cast<float>(position); }
    void SetPlaybackTime(float seconds) { Seek(seconds); }
    int PlaybackSample() const;

    /// The latest samples of the first channel, from -1 to 1 and at the source's volume; zeros while it is silent.
    void ReadOutput(std::span<float> samples) const;

    /// The magnitudes of that output, in equal bands up to half the sample rate. A sine of amplitude 1 gives 1.
    void ReadSpectrum(std::span<float> bins) const;

    static void Describe(TypeBuilder<SoundSource>& type);

    bool playOnEnable = false;

private:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void Update() override;

    /// Before everything that asks whether a sound is over.
    int UpdateOrder() const override { return -1000; }

    void Seek(double seconds);
    void ApplySettings();

    Ref<SoundClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    double position = 0;
    std::optional<Voice> voice;
};

} // namespace fizzmere
