#include "board_view/audio/AudioAnalyser.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <numeric>

namespace fizzmere::board_view {

void SmoothingValue::Feed(float raw)
{
    if (timer > 0)
    {
        timer -= Time::DeltaTime();
        return;
    }
    if ((raw >= coolDownThreshold && value < coolDownThreshold) ||
        (raw <= coolDownThreshold && value > coolDownThreshold))
        timer = coolDownTime;
    value = Lerp(value, raw, Time::DeltaTime() * (responsiveness + adaptiveResponse * std::abs(raw - value)));
}

void AudioAnalyser::Describe(TypeBuilder<AudioAnalyser>& type)
{
    type.Name("AudioAnalyser")
        .Base<Component>()
        .Field("lowFFTBand", &AudioAnalyser::lowFFTBand)
        .Field("highFFTBand", &AudioAnalyser::highFFTBand);
}

SoundSource& AudioAnalyser::AudioSource()
{
    return *Owner()->GetOrAddComponent<SoundSource>();
}

void AudioAnalyser::StartSinging(bool looping)
{
    isPlaying = true;
    AudioSource().SetLoop(looping);
    if (IsAudioEnabled())
        AudioSource().Play();
    timeStarted = Time::TimeSinceSceneLoad();
}

void AudioAnalyser::StopSinging()
{
    isPlaying = false;
    AudioSource().Stop();
}

float AudioAnalyser::GetLevelUsingSpectrum()
{
    std::array<float, 64> bands{};
    const int last = Clamp(highFFTBand, 0, static_cast<int>(bands.size()));
    const int first = Clamp(lowFFTBand, 0, last);
    if (first == last)
        return 0;
    AudioSource().ReadSpectrum(bands);
    return Clamp01(10 * std::accumulate(bands.begin() + first, bands.begin() + last, 0.f) /
                   static_cast<float>(last - first));
}

void AudioAnalyser::OnCreated()
{
    noSoundPhase = Random::Value() * 2 * pi;
}

void AudioAnalyser::UpdateAudioAnalysis()
{
    SoundSource& source = AudioSource();
    if (!IsAudioEnabled())
    {
        SingingUpdated((SinePart(0, 7) + 2 * SinePart(1, 13) + SinePart(2, 20)) / 5);
        return;
    }
    if (!source.IsPlaying())
    {
        if (isPlaying)
            StopSinging();
        return;
    }

    // A voice at another pitch must not run ahead of the song.
    if (!Approximately(source.Pitch(), 1))
        source.SetPlaybackTime(Time::TimeSinceSceneLoad() - timeStarted);
    SingingUpdated(GetLevelUsingSpectrum());
}

float AudioAnalyser::SinePart(float phase, float frequency) const
{
    return std::sin(Time::TimeSinceSceneLoad() * frequency + noSoundPhase + phase);
}

} // namespace fizzmere::board_view
