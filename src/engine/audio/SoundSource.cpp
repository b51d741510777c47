/*
 * Runs a clock for one clip, in seconds, and lets an optional Voice echo it on the card; holding a
 * voice is what counts as playing. Play begins a voice at the current position, Update moves the
 * position on and drops the voice at the clip's end, and the setters pass their changes to a live
 * voice. Nothing is read back from the card: the output and its spectrum come from the clip's own
 * samples.
 */
#include "engine/audio/SoundSource.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/audio/SoundClip.h"
#include "engine/time/Time.h"

#include <complex>

namespace fizzmere {

void SoundSource::Describe(TypeBuilder<SoundSource>& type)
{
    type.Name("SoundSource")
        .Base<Component>()
        .Field("clip", &SoundSource::clip)
        .Field("volume", &SoundSource::volume)
        .Field("pitch", &SoundSource::pitch)
        .Field("loop", &SoundSource::loop)
        .Field("playOnEnable", &SoundSource::playOnEnable);
}

void SoundSource::SetClip(Ref<SoundClip> value)
{
    if (clip == value)
        return;
    // The position counts seconds of the old clip, so it has to go back to 0 along with the voice.
    Stop();
    clip = std::move(value);
}

void SoundSource::SetVolume(float value)
{
    volume = Clamp01(value);
    ApplySettings();
}

void SoundSource::SetPitch(float value)
{
    pitch = value;
    ApplySettings();
}

void SoundSource::SetLoop(bool value)
{
    loop = value;
    ApplySettings();
}

void SoundSource::Play()
{
    // A paused source has no voice, so it skips this Stop and keeps its position.
    if (IsPlaying())
        Stop();
    if (clip && IsActiveAndEnabled())
        voice.emplace(clip, PlaybackSample(), Voice::Settings{volume, pitch, loop});
}

void SoundSource::Pause()
{
    voice.reset();
}

void SoundSource::Stop()
{
    voice.reset();
    position = 0;
}

int SoundSource::PlaybackSample() const
{
    return clip ? RoundToInt(position * clip->SampleRate()) : 0;
}

void SoundSource::ReadOutput(std::span<float> samples) const
{
    std::ranges::fill(samples, 0.0f);
    if (!IsPlaying())
        return;

    // The window ends at the playback sample. At sample 100 with room for 256, first is -156, so
    // writing starts at index 156 with the clip's sample 0 and the zeros before it stay.
    const int first = PlaybackSample() - static_cast<int>(samples.size());
    for (int i = std::max(0, -first); i < std::ssize(samples) && first + i < clip->SampleCount(); ++i)
        samples[i] = volume * clip->Samples()[(first + i) * clip->Channels()] / 32768;
}

void SoundSource::ReadSpectrum(std::span<float> bins) const
{
    std::vector<float> samples(2 * bins.size());
    ReadOutput(samples);

    // So few bands need no fast transform.
    const auto count = static_cast<float>(bins.size());
    for (std::size_t bin = 0; bin < bins.size(); ++bin)
    {
        const std::complex<float> turn = std::polar(1.0f, -pi * static_cast<float>(bin) / count);
        // Horner's rule sums one Fourier term. It runs the phases backwards, which leaves the
        // magnitude unchanged because the samples are real.
        std::complex<float> sum;
        for (const float sample : samples)
            sum = sum * turn + sample;
        bins[bin] = std::abs(sum) / count;
    }
}

void SoundSource::OnEnabled()
{
    if (playOnEnable)
        Play();
}

void SoundSource::Update()
{
    if (!IsPlaying())
        return;

    voice->Feed();
    position += Time::UnscaledDeltaTime() * std::max(pitch, 0.0f);
    const double length = clip->Length();
    // A 2 second loop that reaches 2.5 goes on at 0.5. An empty clip cannot wrap and stops below.
    if (loop && length > 0)
        position = std::fmod(position, length);
    else if (position >= length)
        Stop();
}

void SoundSource::Seek(double seconds)
{
    position = clip ? Clamp(seconds, 0, clip->Length()) : 0;
    if (voice)
        voice->Seek(PlaybackSample());
}

void SoundSource::ApplySettings()
{
    if (voice)
        voice->Apply({volume, pitch, loop});
}

} // namespace fizzmere
