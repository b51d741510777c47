#pragma once

#include "core/object/Ref.h"

#include <functional>
#include <vector>

namespace fizzmere {
class SoundClip;
class SoundSource;
} // namespace fizzmere

namespace fizzmere::board_view {

/// A playable sound: a main clip, alternatives drawn by weight, and how its pitch varies.
struct SoundDefinition
{
    struct SoundData
    {
        Ref<SoundClip> clip;
        float volume = 1;
        float probability = 1;
        bool loop = false;
    };

    enum class PitchMode
    {
        /// A pitch is the playback rate.
        Multiplier,
        /// A pitch counts semitones above 1.
        Tonal,
    };

    /// The most sources that the definitions with `sharedPool` keep alive together.
    static constexpr std::size_t MAX_POOL = 2;

    static void SetMode(PitchMode mode);
    static float FromTonalPitch(float pitch);

    /// While the function answers true, Play sets its source up but does not start it.
    static void SetSoundDisablerFunction(std::function<bool()> isDisabled);

    /// Empty without a clip and during the cooldown. A source that loops is the caller's to destroy.
    Weak<SoundSource> Play(float pitch, bool forceLoop);
    Weak<SoundSource> Play(bool forceLoop = false) { return Play(1, forceLoop); }

    /// Plays without handing the source out, so that it can take a source that an earlier such play has finished
    /// with instead of making one.
    void PlayUnheld(float pitch = 1);

    /// Makes sources for such plays until there are `count`, so that the first busy moment of a level takes them
    /// rather than making its own.
    static void ReserveUnheldSources(std::size_t count);

    /// Each play is `sequentialPitch` higher than the one before.
    void PlaySequential();
    void PlaySequential(int step);
    void ResetSequential() { sequentialStep = 0; }

    const SoundData& GetRandomSoundData() const;
    bool ReferencesAudioClip(const Ref<SoundClip>& clip) const;

    static void Describe(TypeBuilder<SoundDefinition>& type);

    SoundData sound;

    /// Their volumes are relative to the main sound's.
    std::vector<SoundData> additional;
    float cooldownTime = 0;
    float pitchVariance = 0;
    float pitchForAllVariations = 1;

    /// All definitions that set this share two sources, so their sounds never pile up.
    bool sharedPool = false;
    float sequentialPitch = 0;

private:
    Weak<SoundSource> Start(float pitch, bool forceLoop, bool held);
    bool TryPassCooldown();
    float PlaybackRate(float pitch) const;

    int sequentialStep = 0;
    float lastPlayedTimestamp = 0;
};

} // namespace fizzmere::board_view
