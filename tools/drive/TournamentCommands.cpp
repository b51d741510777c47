#include "core/Error.h"
#include "events/tournament/TournamentManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using events::TournamentCloudManager;
using events::TournamentManager;

/// Where the period stands for the player: none, open, closed or ended while not joined; active, pending or ready once
/// joined.
std::string_view PhaseOf(const TournamentCloudManager& cloud)
{
    if (!cloud.TournamentValid())
        return "none";
    if (!cloud.TournamentJoined())
    {
        if (cloud.TournamentEnded())
            return "ended";
        return cloud.TournamentOpen() ? "open" : "closed";
    }
    if (cloud.IsTournamentResultReady())
        return "ready";
    return cloud.TournamentEnded() ? "pending" : "active";
}

void PrintTournament(Driver&, const Arguments&)
{
    const Ref<TournamentManager> tournaments = TournamentManager::Instance();
    if (!tournaments)
        throw Error(ErrorKind::InvalidOperation, "The game has no tournament manager yet");
    const TournamentCloudManager& cloud = tournaments->Cloud();
    const TournamentCloudManager::Score mine = cloud.GetMyOverallScore();
    fmt::print("phase={} rank={} position={} points={}\n", PhaseOf(cloud), events::RankName(cloud.GetJoinedRank()),
               mine.position, mine.score);
}

constexpr Command commands[] = {
    {"print tournament", PrintTournament},
};

} // namespace

std::span<const Command> TournamentCommands()
{
    return commands;
}

} // namespace fizzmere::drive
