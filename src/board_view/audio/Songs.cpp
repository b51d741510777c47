#include "board_view/audio/Songs.h"

#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

void RegisterSongTypes(TypeModule& module)
{
    using Entry = MultiTrackDatabase::MultiTrackEntry;
    module.Add<VoiceType>("VoiceType").Names({"Soprano", "Tenor", "Alto", "Bass", "Alternate_Big", "Alternate_Small"});
    module.Add<MultiTrack::Voice>("MultiTrack.Voice")
        .Field("clip", &MultiTrack::Voice::clip)
        .Field("audioStartTime", &MultiTrack::Voice::audioStartTime);
    module.Add<MultiTrack>("MultiTrack")
        .Field("id", &MultiTrack::id)
        .Field("voices", &MultiTrack::voices)
        .Field("backgroundAudio", &MultiTrack::backgroundAudio)
        .Field("mouthThreshold", &MultiTrack::mouthThreshold);
    module.Add<Entry>("MultiTrackDatabase.MultiTrackEntry")
        .Field("track", &Entry::track)
        .Field("probability", &Entry::probability);
    module.Add<MultiTrackDatabase>("MultiTrackDatabase")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/MultiTrackDatabase.asset"})
        .Field("lowBand", &MultiTrackDatabase::lowBand)
        .Field("highBand", &MultiTrackDatabase::highBand)
        .Field("victoryMultiTracks", &MultiTrackDatabase::victoryMultiTracks);
    module.Add<SingerInfo>("SingerInfo")
        .Field("id", &SingerInfo::id)
        .Field("name", &SingerInfo::name)
        .Field("description", &SingerInfo::description)
        .Field("preferredVoice", &SingerInfo::preferredVoice);
    module.Add<SingerDatabase>("SingerDatabase")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/SingerDatabase.asset"})
        .Field("singers", &SingerDatabase::singers)
        .Field("defaultBand", &SingerDatabase::defaultBand);
}

Ref<MultiTrack> MultiTrackDatabase::GetRandomVictorySong()
{
    if (victorySongPool.Count() == 0)
        for (const auto& [track, probability] : victoryMultiTracks)
            victorySongPool.Add(probability, track);
    return victorySongPool.PickRandomItem(true);
}

const SingerInfo* SingerDatabase::FindInfo(std::string_view id) const
{
    const auto found = std::ranges::find(singers, id, &SingerInfo::id);
    return found == singers.end() ? nullptr : &*found;
}

Ref<SceneObject> SingerDatabase::LoadPrefabFromResources(std::string_view id) const
{
    return FindInfo(id) ? Resources::Load<SceneObject>("SingerPrefabs/singer_" + std::string(id)) : nullptr;
}

VoiceAssigner::VoiceAssigner(const MultiTrack& song)
{
    for (int type = 0; type < std::ssize(song.voices); ++type)
        if (song.voices[type].clip && type <= static_cast<int>(VoiceType::Alternate_Small))
            available.emplace(static_cast<VoiceType>(type), song.voices[type]);
}

std::optional<MultiTrack::Voice> VoiceAssigner::GrabVoice(VoiceType preferred)
{
    if (available.empty())
        return std::nullopt;
    const auto next = available.lower_bound(preferred);
    return available.extract(next == available.end() ? available.begin() : next).mapped();
}

} // namespace fizzmere::board_view
