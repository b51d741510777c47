#pragma once

#include "engine/audio/SoundClip.h"
#include "runtime/assets/SingletonAsset.h"
#include "runtime/random/Lottery.h"

#include <map>
#include <optional>

// The songs that the board's singers perform, and the database of them.

namespace fizzmere {
class SceneObject;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::board_view {

enum class VoiceType
{
    Soprano,
    Tenor,
    Alto,
    Bass,
    Alternate_Big,
    Alternate_Small,
};

/// A song: a backing track and up to one track for each type of voice, all played from the same start.
class MultiTrack : public Object
{
public:
    struct Voice
    {
        Ref<SoundClip> clip;

        /// When it first sings, in seconds.
        float audioStartTime = 0;
    };

    std::string id;

    /// By VoiceType; one without a clip is not in the song.
    std::vector<Voice> voices;
    Ref<SoundClip> backgroundAudio;

    /// The loudness at which mouths open.
    float mouthThreshold = 0.1f;
};

class MultiTrackDatabase : public runtime::SingletonAsset<MultiTrackDatabase>
{
public:
    struct MultiTrackEntry
    {
        Ref<MultiTrack> track;
        float probability = 1;
    };

    /// Every song comes once before any repeats.
    Ref<MultiTrack> GetRandomVictorySong();

    /// The bands of the spectrum that move the singers.
    int lowBand = 2;
    int highBand = 12;
    std::vector<MultiTrackEntry> victoryMultiTracks;

private:
    runtime::Lottery<Ref<MultiTrack>> victorySongPool;
};

struct SingerInfo
{
    std::string id;
    std::string name;
    std::string description;
    VoiceType preferredVoice = VoiceType::Soprano;
};

class SingerDatabase : public runtime::SingletonAsset<SingerDatabase>
{
public:
    // Both answer nothing for an unknown id.
    const SingerInfo* FindInfo(std::string_view id) const;
    Ref<SceneObject> LoadPrefabFromResources(std::string_view id) const;

    std::vector<std::string> GetDefaultBand() const { return defaultBand; }

    std::vector<SingerInfo> singers;
    std::vector<std::string> defaultBand;
};

/// Hands out each voice of a song once.
class VoiceAssigner
{
public:
    explicit VoiceAssigner(const MultiTrack& song);

    /// The preferred one, or else the next free type upwards.
    std::optional<MultiTrack::Voice> GrabVoice(VoiceType preferred);

private:
    std::map<VoiceType, MultiTrack::Voice> available;
};

void RegisterSongTypes(TypeModule& module);

} // namespace fizzmere::board_view
