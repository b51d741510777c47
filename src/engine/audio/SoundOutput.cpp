#include "engine/audio/SoundOutput.h"

#include "engine/EngineLog.h"
#include "engine/audio/SoundClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include "engine/time/Time.h"

#include <AL/alext.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <unordered_map>

namespace fizzmere {
namespace {

struct Card
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool isRecording = false;
    bool listsVoices = false;
    std::unordered_map<const SoundClip*, ALuint> buffers;
    std::set<const Voice*> voices;

    /// The sources begun in this frame, by clip and pitch.
    int frame = -1;
    std::map<std::pair<const SoundClip*, float>, ALuint> begun;
    std::vector<SoundOutput::RecordedStart> starts;
    std::vector<int> ends;
    int lastRecordedId = 0;
};

/// A clip with more samples than this is streamed: the card holds only its next seconds, in a few buffers that take
/// turns, rather than a copy of it all.
constexpr std::size_t StreamedSampleBytes = 1 << 20;
constexpr int StreamBuffers = 4;
constexpr int StreamBufferSeconds = 1;

/// The card's gain over everything it plays. A busy level starts a few dozen pops, rays and bombs in one frame, which
/// together reach about 1.2 of full scale, and the music adds to that.
constexpr float MixGain = 0.5f;

ALenum FormatOf(const SoundClip& clip)
{
    return clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

/// Null while closed. A plain pointer, because clips and voices may be dropped after the statics are gone.
Card* card = nullptr;

ALuint BufferOf(const SoundClip& clip)
{
    ALuint& buffer = card->buffers[&clip];
    if (buffer == 0)
    {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, FormatOf(clip), clip.Samples().data(), static_cast<ALsizei>(clip.Samples().size_bytes()),
                     clip.SampleRate());
        clip.ForgetReadSamples();
    }
    return buffer;
}

/// Takes the device, or closes it when no context can be made on it.
bool Start(ALCdevice* device, std::span<const ALCint> attributes, bool isRecording)
{
    // Music and many sounds at once may add up past full scale. The mix is lowered enough that the busiest moments of
    // play stay below it; the limiter lowers any pile beyond those for a moment instead.
    std::vector<ALCint> all(attributes.begin(), attributes.end());
    all.insert(all.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
    ALCcontext* context = device ? alcCreateContext(device, all.data()) : nullptr;
    if (!context)
    {
        if (device)
            alcCloseDevice(device);
        return false;
    }
    alcMakeContextCurrent(context);
    alListenerf(AL_GAIN, MixGain);
    card = new Card{device, context, isRecording};
    return true;
}

} // namespace

void SoundOutput::Open()
{
    if (!card && !Start(alcOpenDevice(nullptr), {}, false))
        EngineLog::Warning("No sound device was found; the game will be silent.");
}

void SoundOutput::OpenRecording(int sampleRate, bool listVoices)
{
    if (card)
        return;
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate};
    if (!Start(alcLoopbackOpenDeviceSOFT(nullptr), format, true))
        EngineLog::Warning("The sound library cannot record what it plays.");
    else
        card->listsVoices = listVoices;
}

std::vector<float> SoundOutput::Record(int frames)
{
    if (!card || !card->isRecording)
        return {};
    std::vector<float> samples(2 * static_cast<std::size_t>(std::max(frames, 0)));
    alcRenderSamplesSOFT(card->device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
    return samples;
}

std::vector<SoundOutput::RecordedStart> SoundOutput::TakeRecordedStarts()
{
    return card ? std::exchange(card->starts, {}) : std::vector<RecordedStart>{};
}

std::vector<int> SoundOutput::TakeRecordedEnds()
{
    return card ? std::exchange(card->ends, {}) : std::vector<int>{};
}

void SoundOutput::Close()
{
    if (!card)
        return;

    alcMakeContextCurrent(nullptr);
    alcDestroyContext(card->context);
    alcCloseDevice(card->device);
    delete std::exchange(card, nullptr);
}

void SoundOutput::SetSuspended(bool suspended)
{
    if (card)
        suspended ? alcDevicePauseSOFT(card->device) : alcDeviceResumeSOFT(card->device);
}

void SoundOutput::Forget(const SoundClip& clip)
{
    if (!card)
        return;
    if (const auto entry = card->buffers.extract(&clip))
        alDeleteBuffers(1, &entry.mapped());
}

Voice::Voice(Ref<SoundClip> clip, int startSample, const Settings& settings) : clip(std::move(clip))
{
    if (!card)
        return;

    // The same clip begun again in the same frame, at the same pitch, would only add to its loudness, and many of
    // them at once (a board's worth of rockets) pile far past full scale: the first plays at the loudest volume.
    if (card->frame != Time::FrameCount())
        card->begun.clear();
    card->frame = Time::FrameCount();
    const auto [twin, isFirst] = card->begun.try_emplace({this->clip.Get(), settings.pitch}, 0);
    if (isFirst)
    {
        alGenSources(1, &source);
        twin->second = source;
    }
    else if (twin->second != 0)
    {
        ALfloat gain = 0;
        alGetSourcef(twin->second, AL_GAIN, &gain);
        alSourcef(twin->second, AL_GAIN, std::max(gain, std::clamp(settings.volume, 0.0f, 1.0f)));
    }
    if (card->listsVoices)
    {
        recordedId = ++card->lastRecordedId;
        card->starts.push_back({recordedId, this->clip->Name(), this->clip->SampleRate(), this->clip->SampleCount(),
                                startSample, settings.volume, settings.pitch, source != 0, !isFirst});
    }
    if (source == 0)
        return;

    card->voices.insert(this);
    if (this->clip->Samples().size_bytes() > StreamedSampleBytes)
    {
        queue.resize(StreamBuffers);
        alGenBuffers(StreamBuffers, queue.data());
    }
    else
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(*this->clip)));
    Apply(settings);
    Seek(startSample);
    if (!IsStreamed())
        alSourcePlay(source);
}

Voice::~Voice()
{
    if (card && recordedId != 0)
        card->ends.push_back(recordedId);
    if (card)
        std::erase_if(card->begun, [this](const auto& entry) { return entry.second == source && source != 0; });
    if (!card || !card->voices.erase(this))
        return;
    alDeleteSources(1, &source);
    if (IsStreamed())
        alDeleteBuffers(static_cast<ALsizei>(queue.size()), queue.data());
}

void Voice::Apply(const Settings& settings)
{
    if (!IsSounding())
        return;
    alSourcef(source, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::max(settings.pitch, 0.0f));
    // A streamed clip loops by going on from its start when it fills the next buffer.
    alSourcei(source, AL_LOOPING, settings.loop && !IsStreamed());
    loop = settings.loop;
}

void Voice::Seek(int sample)
{
    if (!IsSounding())
        return;
    if (IsStreamed())
        Restart(sample);
    else
        alSourcei(source, AL_SAMPLE_OFFSET, sample);
}

void Voice::Feed()
{
    if (!IsSounding() || !IsStreamed())
        return;
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (Fill(buffer))
            alSourceQueueBuffers(source, 1, &buffer);
    }

    // A long pause between frames may have let the card run dry; it goes on where the clip has got to.
    ALint state = 0;
    ALint waiting = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &waiting);
    if (state != AL_PLAYING && state != AL_PAUSED && waiting > 0)
        alSourcePlay(source);
}

void Voice::Restart(int sample)
{
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    nextSample = std::clamp(sample, 0, clip->SampleCount());
    for (const ALuint buffer : queue)
        if (Fill(buffer))
            alSourceQueueBuffers(source, 1, &buffer);
    alSourcePlay(source);
}

bool Voice::Fill(unsigned buffer)
{
    if (nextSample >= clip->SampleCount() && loop)
        nextSample = 0;
    const int count = std::min(StreamBufferSeconds * clip->SampleRate(), clip->SampleCount() - nextSample);
    if (count <= 0)
        return false;
    const std::span part = clip->Samples().subspan(static_cast<std::size_t>(nextSample) * clip->Channels(),
                                                   static_cast<std::size_t>(count) * clip->Channels());
    alBufferData(buffer, FormatOf(*clip), part.data(), static_cast<ALsizei>(part.size_bytes()), clip->SampleRate());
    clip->ForgetReadSamples();
    nextSample += count;
    return true;
}

bool Voice::IsSounding() const
{
    return card && card->voices.contains(this);
}

} // namespace fizzmere
