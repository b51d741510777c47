/*
 * Holds the jukebox's song entries and track lists, along with the saved progress for each song.
 * Authored data lives in JukeboxDatabase itself, while the player's flags and star counts live in
 * PersistableState, so the two can be loaded and saved apart.
 */
#pragma once

#include "core/OrderedMap.h"
#include "player_state/settings/SettingsPart.h"

// The songs that the player unlocks with stars.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {
class MultiTrack;
}

namespace fizzmere::level {

struct JukeboxEntry
{
    // Compares only minLevelNumber, so entries that start at the same level count as equal and a
    // plain std::sort may leave them in either order.
    static bool SortByLevelAscending(const JukeboxEntry& a, const JukeboxEntry& b)
    {
        return a.minLevelNumber < b.minLevelNumber;
    }
    static bool SortByLevelDescending(const JukeboxEntry& a, const JukeboxEntry& b)
    {
        // Swaps the arguments instead of negating the result. Equal entries then still compare
        // false both ways, as the standard sorting functions require.
        return SortByLevelAscending(b, a);
    }

    std::string songId;
    int minLevelNumber = 0;
    int maxLevelNumber = 0;
    int requiredStars = 0;
    std::string songBand;
    std::string songName;
    bool downloadIndividually = false;
};

/// The songs that stars can unlock.
class JukeboxDatabase : public Object
{
public:
    using Songs = std::vector<Ref<board_view::MultiTrack>>;

    struct PersistedJukeboxData
    {
        bool unlocked = false;
        bool listened = false;
        int bonusStars = 0;
        int animatedStars = 0;
    };

    class PersistableState : public player_state::SettingsPart<PersistableState>
    {
    public:
        // Neither looks at the stars of a song that both sides have.
        void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

        OrderedMap<std::string, PersistedJukeboxData> jukeboxItems;
    };

    static void RegisterTypes(TypeModule& module);

    // Appends to multiTracks only, without looking for duplicates; defaultMultiTracks and entries
    // are not touched.
    void AddMultiTrack(Ref<board_view::MultiTrack> song) { multiTracks.push_back(std::move(song)); }

    Songs multiTracks;
    Songs defaultMultiTracks;
    std::vector<JukeboxEntry> entries;
};

} // namespace fizzmere::level
