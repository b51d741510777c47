/*
 * Merges the saved jukebox progress of two player states and registers the jukebox types. Merging
 * only ever adds: songs known to either side are kept, and a flag set on either side stays set.
 */
#include "level/data/JukeboxDatabase.h"

#include "board_view/audio/Songs.h"
#include "core/types/TypeRegistry.h"

#include <algorithm>

namespace fizzmere::level {

void JukeboxDatabase::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    for (const auto& [song, theirs] : newest.jukeboxItems)
    {
        // Copies a song that is missing here together with its stars, and does nothing when it is
        // present. Without this step the lookups below would create an entry with both star counts
        // at zero.
        jukeboxItems.try_emplace(song, theirs);
        // For example, a song unlocked here and listened to only on the other side ends up with
        // both flags set.
        jukeboxItems[song].unlocked |= theirs.unlocked;
        jukeboxItems[song].listened |= theirs.listened;
    }
}

void JukeboxDatabase::RegisterTypes(TypeModule& module)
{
    module.Add<JukeboxEntry>("JukeboxEntry")
        .Field("songId", &JukeboxEntry::songId)
        .Field("minLevelNumber", &JukeboxEntry::minLevelNumber)
        .Field("maxLevelNumber", &JukeboxEntry::maxLevelNumber)
        .Field("requiredStars", &JukeboxEntry::requiredStars)
        .Field("songBand", &JukeboxEntry::songBand)
        .Field("songName", &JukeboxEntry::songName)
        .Field("downloadIndividually", &JukeboxEntry::downloadIndividually);
    module.Add<JukeboxDatabase>("JukeboxDatabase")
        .Field("multiTracks", &JukeboxDatabase::multiTracks)
        .Field("defaultMultiTracks", &JukeboxDatabase::defaultMultiTracks)
        .Field("entries", &JukeboxDatabase::entries);
    // The one-letter keys name the values in saved data, so changing one would cut existing saves
    // off from its member.
    module.Add<PersistedJukeboxData>("JukeboxDatabase.PersistedJukeboxData")
        .Json("u", &PersistedJukeboxData::unlocked)
        .Json("l", &PersistedJukeboxData::listened)
        .Json("s", &PersistedJukeboxData::bonusStars)
        .Json("a", &PersistedJukeboxData::animatedStars);
    module.Add<PersistableState>("JukeboxDatabase.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"jb", false})
        .Json("it", &PersistableState::jukeboxItems);
}

} // namespace fizzmere::level
