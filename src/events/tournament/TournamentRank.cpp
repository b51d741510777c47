/*
 * Turns a rank into fixed text; None and any value outside the enum both fall through to "None".
 */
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

} // namespace fizzmere::events
