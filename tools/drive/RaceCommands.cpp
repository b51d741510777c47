/*
 * Prints the player's rank in a race named on the command line. The name is looked up in a table
 * that pairs it with a function, and that function asks its event's manager for the rank anew at
 * each call.
 */
#include "core/Error.h"
#include "events/level_dash/LevelDashManager.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "liveops/features/FeatureManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace fizzmere::drive {

namespace {

/// The player's rank in a race's group; -1 outside one.
struct Race
{
    std::string_view name;
    int (*rank)();
};

int LevelDashRank()
{
    const auto dash = events::LevelDashManager::Find();
    // A missing or inactive event yields -1 rather than an error.
    return dash && dash->IsActiveOnClient() ? dash->GetMyRank() : -1;
}

int StarTournamentRank()
{
    const auto tournament = events::StarTournamentManager::Find();
    return tournament && tournament->ActivatedInstance() ? tournament->OwnRank() : -1;
}

// The command's pattern below spells out the same names, so keep the two in step.
constexpr std::array races{
    Race{"level-dash", LevelDashRank},
    Race{"star-tournament", StarTournamentRank},
};

void PrintRank(Driver&, const Arguments& arguments)
{
    if (!liveops::FeatureManager::Instance())
        throw Error(ErrorKind::InvalidOperation, "The game has no feature manager yet");
    // Word 0 is "rank", so the race's name is word 1.
    const std::string& name = arguments.Text(1);
    const auto race = std::ranges::find(races, name, &Race::name);
    if (race == races.end())
        throw Error(fmt::format("No race is called \"{}\"", name));
    fmt::print("rank={}\n", race->rank());
}

constexpr Command commands[] = {
    {"print rank level-dash|star-tournament", PrintRank},
};

} // namespace

std::span<const Command> RaceCommands()
{
    return commands;
}

} // namespace fizzmere::drive
