#include "board_view/audio/RegisterAudioTypes.h"

#include "board_view/audio/SingingBand.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeRegistry.h"
#include "engine/audio/SoundClip.h"

namespace fizzmere::board_view {

void RegisterAudioTypes(TypeModule& module)
{
    module.Add<SoundDefinition, SoundReference>();
    module.Add<SoundDefinition::SoundData>("SoundDefinition.SoundData")
        .Field("Clip", &SoundDefinition::SoundData::clip)
        .Field("Volume", &SoundDefinition::SoundData::volume)
        .Field("Probability", &SoundDefinition::SoundData::probability)
        .Field("Loop", &SoundDefinition::SoundData::loop);
    module.Add<SoundReferenceDatabase>("SoundReferenceDatabase").Base<Component>();

    RegisterSongTypes(module);
    module.Add<AudioAnalyser, SingingCharacter, SingingBand>();
}

} // namespace fizzmere::board_view
