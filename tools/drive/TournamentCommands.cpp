#include "core/Error.h"
#include "core/text/Text.h"
#include "events/tournament/TournamentManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

#include <algorithm>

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

/// "phase=... rank=... position=... points=...".
std::string Standing()
{
    const Ref<TournamentManager> tournaments = TournamentManager::Instance();
    if (!tournaments)
        throw Error(ErrorKind::InvalidOperation, "The game has no tournament manager yet");
    const TournamentCloudManager& cloud = tournaments->Cloud();
    const TournamentCloudManager::Score mine = cloud.GetMyOverallScore();
    return fmt::format("phase={} rank={} position={} points={}", PhaseOf(cloud),
                       events::RankName(cloud.GetJoinedRank()), mine.position, mine.score);
}

void PrintTournament(Driver&, const Arguments&)
{
    fmt::print("{}\n", Standing());
}

/// Each NAME=VALUE as print tournament has it; waits a while, as the backend's answers may still be on their way.
void ExpectTournament(Driver& driver, const Arguments& arguments)
{
    std::vector<std::string> wanted;
    for (std::size_t index = 1; index < arguments.words.size(); ++index)
        for (std::string& pair : Split(arguments.words[index], ' ', EmptyPieces::Drop))
            wanted.push_back(std::move(pair));
    const auto matches = [&] {
        const std::vector<std::string> standing = Split(Standing(), ' ');
        return std::ranges::all_of(
            wanted, [&](const std::string& pair) { return std::ranges::find(standing, pair) != standing.end(); });
    };
    WaitForBackend(driver, matches,
                   fmt::format("the tournament to read {} (it reads {})", Join(wanted, " "), Standing()));
}

constexpr Command commands[] = {
    {"print tournament", PrintTournament},
    {"expect tournament NAME=VALUE...", ExpectTournament},
};

} // namespace

std::span<const Command> TournamentCommands()
{
    return commands;
}

} // namespace fizzmere::drive
