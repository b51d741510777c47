#include "events/tournament/TournamentRank.h"

namespace fizzmere::events {

std::string_view RankName(TournamentRank rank)
{
    switch (rank)
    {
    case TournamentRank::Bronze: return "Bronze";
    case TournamentRank::Silver: return "Silver";
    case TournamentRank::Gold: return "Gold";
    case TournamentRank::None: break;
    }
    return "None";
}

std::optional<TournamentRank> RankFromName(std::string_view name)
{
    for (const TournamentRank rank : {TournamentRank::Bronze, TournamentRank::Silver, TournamentRank::Gold})
        if (RankName(rank) == name)
            return rank;
    return std::nullopt;
}

} // namespace fizzmere::events
