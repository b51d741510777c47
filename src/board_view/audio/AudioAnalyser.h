#pragma once

#include "engine/scene/Component.h"

// Measures how loud a sound source plays, so that characters can move to it.

namespace fizzmere {
class SoundSource;
}

namespace fizzmere::board_view {

/// Follows a raw level: the faster, the further away it is. Crossing the threshold holds the value for a moment.
struct SmoothingValue
{
    /// Once a frame.
    void Feed(float raw);

    float responsiveness = 1;
    float adaptiveResponse = 0;
    float coolDownThreshold = 0;
    float coolDownTime = 0;
    float timer = 0;
    float value = 0;
};

/// Turns what its sound source plays into one level a frame. While sound is off it invents one.
class AudioAnalyser : public Component
{
public:
    SoundSource& AudioSource();
    void StartSinging(bool looping);
    void StopSinging();
    bool IsSinging() const { return isPlaying; }

    /// Once a frame: measures the level, or invents one while sound is off, and hands it to SingingUpdated.
    void UpdateAudioAnalysis();

    // From 0 to 1.
    float GetLevelUsingSpectrum();

    static void Describe(TypeBuilder<AudioAnalyser>& type);

    /// The first of the 64 bands that count, and the one after the last.
    int lowFFTBand = 0;
    int highFFTBand = 0;

protected:
    virtual void SingingUpdated(float /*rawLevel*/) {}
    virtual bool IsAudioEnabled() const { return true; }

    void OnCreated() override;
    void Update() override { UpdateAudioAnalysis(); }

private:
    float SinePart(float phase, float frequency) const;

    bool isPlaying = false;
    float timeStarted = 0;
    float noSoundPhase = 0;
};

} // namespace fizzmere::board_view
