/*
 * Turns a request to play into a configured sound source. Start draws a clip by weight, checks the
 * cooldown, works out the playback rate and then gets a source in one of three ways: through the
 * shared pool, by reusing one that nobody holds, or by making a new one. The pitch mode, the
 * disabler function, the pool and the lent sources are shared by all definitions, while the
 * cooldown and the sequence step belong to each definition.
 */
#include "board_view/audio/SoundDefinition.h"

#include "core/types/TypeBuilder.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "runtime/random/Lottery.h"

namespace fizzmere::board_view {
namespace {

SoundDefinition::PitchMode pitchMode = SoundDefinition::PitchMode::Multiplier;
std::function<bool()> soundDisableFunction;
std::vector<Weak<SoundSource>> pool;

/// A source of a play that nobody holds. It is free again when the time that its clip lasts has passed, which is
/// when a source of its own would have been destroyed.
struct LentSource
{
    Weak<SoundSource> source;
    double freeAt = 0;
};

std::vector<LentSource> lentSources;

Weak<SoundSource> CreateSource(const Ref<SoundClip>& clip)
{
    const Weak<SoundSource> source = SceneObject::Create(clip->Name())->AddComponent<SoundSource>();
    source->SetClip(clip);
    return source;
}

Weak<SoundSource> LendSource(const Ref<SoundClip>& clip, float duration)
{
    std::erase_if(lentSources, [](const LentSource& lent) { return !lent.source; });
    const double now = Time::PreciseGameTime();
    const auto idle = std::ranges::find_if(
        lentSources, [now](const LentSource& lent) { return lent.freeAt <= now && !lent.source->Owner()->IsDoomed(); });
    if (idle == lentSources.end())
        return lentSources.emplace_back(CreateSource(clip), now + duration).source;

    // Whatever it still plays is what a destroyed source would have cut off.
    std::erase(pool, idle->source);
    idle->freeAt = now + duration;
    SoundSource& source = *idle->source;
    source.Stop();
    if (source.GetClip() != clip)
    {
        source.Owner()->SetName(clip->Name());
        source.SetClip(clip);
    }
    return idle->source;
}

// The pointer leads into the vector, so it must not be kept across a LendSource call, which may
// add or erase entries.
LentSource* FindLent(const Weak<SoundSource>& source)
{
    const auto found = std::ranges::find(lentSources, source, &LentSource::source);
    return found == lentSources.end() ? nullptr : &*found;
}

/// When the pool is full, the sound that is furthest through its clip makes way. A lent source leaves the pool, and
/// is free again, where one of its own would have been destroyed.
Weak<SoundSource> CreateOrGetAudioSource(const Ref<SoundClip>& clip, bool lend)
{
    const double now = Time::PreciseGameTime();
    // Sources without a clip must go here, since the search below divides by the clip's length. A
    // lent source outlives its play, so its recorded time tells that it is over.
    std::erase_if(pool, [now](const Weak<SoundSource>& source) {
        if (!source || !source->GetClip())
            return true;
        const LentSource* lent = FindLent(source);
        return lent && lent->freeAt <= now;
    });
    if (pool.size() >= SoundDefinition::MAX_POOL)
    {
        // A clip of 2 seconds that is 1.5 seconds in scores 0.75 and yields before one at 0.5; a
        // source that has stopped scores 1. On a tie the earlier entry goes.
        const auto furthest = std::ranges::max_element(pool, {}, [](const Weak<SoundSource>& source) {
            // A raised pitch ends a sound before its source is destroyed.
            return source->IsPlaying() ? source->PlaybackTime() / source->GetClip()->Length() : 1;
        });
        if (LentSource* lent = FindLent(*furthest))
        {
            (*furthest)->Stop();
            // Freed as of now, so that LendSource can take it again for this very play.
            lent->freeAt = now;
        }
        else
            (*furthest)->Owner()->Destroy();
        pool.erase(furthest);
    }

    if (lend)
        return pool.emplace_back(LendSource(clip, clip->Length()));
    const Weak<SoundSource> source = pool.emplace_back(CreateSource(clip));
    source->Owner()->Destroy(clip->Length());
    return source;
}

} // namespace

void SoundDefinition::Describe(TypeBuilder<SoundDefinition>& type)
{
    type.Name("SoundDefinition")
        .Field("sound", &SoundDefinition::sound)
        .Field("Additional", &SoundDefinition::additional)
        .Field("cooldownTime", &SoundDefinition::cooldownTime)
        .Field("pitchVariance", &SoundDefinition::pitchVariance)
        .Field("pitchForAllVariations", &SoundDefinition::pitchForAllVariations)
        .Field("sharedPool", &SoundDefinition::sharedPool)
        .Field("sequentialPitch", &SoundDefinition::sequentialPitch);
}

void SoundDefinition::SetMode(PitchMode mode)
{
    pitchMode = mode;
}

float SoundDefinition::FromTonalPitch(float pitch)
{
    // The base is the twelfth root of 2, so 1 gives a rate of 1 and 13 gives about 2.
    return std::pow(1.0594631f, pitch - 1);
}

void SoundDefinition::SetSoundDisablerFunction(std::function<bool()> isDisabled)
{
    soundDisableFunction = std::move(isDisabled);
}

Weak<SoundSource> SoundDefinition::Play(float pitch, bool forceLoop)
{
    return Start(pitch, forceLoop, true);
}

void SoundDefinition::PlayUnheld(float pitch)
{
    Start(pitch, false, false);
}

Weak<SoundSource> SoundDefinition::Start(float pitch, bool forceLoop, bool held)
{
    // A missing clip returns before the cooldown is touched, so it does not use up the wait.
    const SoundData& data = GetRandomSoundData();
    if (!data.clip || !TryPassCooldown())
        return nullptr;

    // A rate of zero or less never leads to a lent source, whose end is found by dividing by the
    // rate.
    const float rate = PlaybackRate(pitch);
    const bool loops = forceLoop || data.loop;
    // A source that somebody holds must read empty once its sound is over, so only the others are reused.
    const bool lent = !held && !loops && rate > 0;
    const Weak<SoundSource> source = sharedPool ? CreateOrGetAudioSource(data.clip, lent)
                                     : lent     ? LendSource(data.clip, data.clip->Length() / rate)
                                                : CreateSource(data.clip);
    // Tells the main sound from an alternative by address, which works because the draw returns a
    // reference to the member. An alternative at 0.5 under a main volume of 0.8 plays at 0.4.
    source->SetVolume(&data == &sound ? data.volume : data.volume * sound.volume);
    source->SetPitch(rate);
    source->SetLoop(loops);
    if (!soundDisableFunction || !soundDisableFunction())
        source->Play();
    // Shared sources have had their end set already and lent ones are reused, so this covers the
    // rest: a clip of 3 seconds at rate 1.5 is destroyed after 2.
    if (!loops && !sharedPool && !lent)
        source->Owner()->Destroy(data.clip->Length() / source->Pitch());
    return source;
}

// New entries start with `freeAt` 0 and no clip set, so a later unheld play finds them idle and
// gives them its own.
void SoundDefinition::ReserveUnheldSources(std::size_t count)
{
    std::erase_if(lentSources, [](const LentSource& lent) { return !lent.source; });
    while (lentSources.size() < count)
        lentSources.push_back({SceneObject::Create("Sound")->AddComponent<SoundSource>()});
}

// The step advances even when the cooldown refuses the play. With `sequentialPitch` 0.1,
// PlaySequential(3) asks for 1.3 and the next call for 1.4.
void SoundDefinition::PlaySequential()
{
    PlayUnheld(1 + sequentialPitch * static_cast<float>(sequentialStep++));
}

void SoundDefinition::PlaySequential(int step)
{
    sequentialStep = step;
    PlaySequential();
}

const SoundDefinition::SoundData& SoundDefinition::GetRandomSoundData() const
{
    if (additional.empty())
        return sound;

    runtime::Lottery<const SoundData*> lottery;
    lottery.Add(sound.probability, &sound);
    for (const SoundData& alternative : additional)
        lottery.Add(alternative.probability, &alternative);
    const SoundData* drawn = lottery.PickRandomItem();
    return drawn ? *drawn : sound;
}

bool SoundDefinition::ReferencesAudioClip(const Ref<SoundClip>& clip) const
{
    return sound.clip == clip || std::ranges::find(additional, clip, &SoundData::clip) != additional.end();
}

bool SoundDefinition::TryPassCooldown()
{
    // A negative span, as after a game clock that has started over, lets the play through. A
    // refused play leaves the timestamp alone, so repeated requests do not prolong the wait.
    const float sinceLastPlay = Time::GameTime() - lastPlayedTimestamp;
    if (sinceLastPlay >= 0 && sinceLastPlay < cooldownTime)
        return false;
    lastPlayedTimestamp = Time::GameTime();
    return true;
}

float SoundDefinition::PlaybackRate(float pitch) const
{
    // With a variance of 0.1 the factor is 0.9 + 0.2 times the draw, so a draw of 0.5 leaves the
    // pitch as it is. In tonal mode this scales the semitone count before it becomes a rate.
    if (pitchVariance > 0)
        pitch *= 1 - pitchVariance + 2 * pitchVariance * Random::Value();
    pitch *= pitchForAllVariations;
    return pitchMode == PitchMode::Tonal ? FromTonalPitch(pitch) : pitch;
}

} // namespace fizzmere::board_view
