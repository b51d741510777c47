#pragma once

#include "events/tournament/TournamentRank.h"
#include "player_state/inventory/ItemAmount.h"

// The tournament's configuration: its duration, ranks and prizes.

namespace fizzmere::events {

struct TournamentPrizeConfig
{
    int rankTo = 0;
    int rankFrom = 0;
    std::vector<player_state::ItemAmount> rewards;
};

struct TournamentRankConfig
{
    /// "Bronze", "Silver" or "Gold".
    std::string identifier;

    /// By ascending rankFrom.
    std::vector<TournamentPrizeConfig> prizes;
};

struct TournamentConfig
{
    // Level numbers as the player sees them.
    int levelNrRequiredForTournament = 0;
    int levelNrRequiredForSilverTournament = 0;
    int levelNrRequiredForGoldTournament = 0;

    /// In seconds.
    int lifeRegenerationTime = 0;
    int lifeRegenerationMaxCount = 0;
    /// Null in a section that says so, which has no ranks.
    std::optional<std::vector<TournamentRankConfig>> ranks = std::vector<TournamentRankConfig>{};

    /// The first entry named as the rank; null when none is (never for None).
    const TournamentRankConfig* GetRankConfig(TournamentRank rank) const;
};

} // namespace fizzmere::events
