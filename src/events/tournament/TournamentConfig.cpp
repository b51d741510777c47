/*
 * Finds a rank's prizes by its name; the pointer returned points into this configuration and must
 * not outlive it.
 */
#include "events/tournament/TournamentConfig.h"

namespace fizzmere::events {

const TournamentRankConfig* TournamentConfig::GetRankConfig(TournamentRank rank) const
{
    if (rank == TournamentRank::None || !ranks)
        return nullptr;
    for (const TournamentRankConfig& config : *ranks)
        if (config.identifier == RankName(rank))
            return &config;
    return nullptr;
}

} // namespace fizzmere::events
