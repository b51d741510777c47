#pragma once

#include "cloud/records/Record.h"
#include "cloud/records/TournamentRecords.h"
#include "cloud/records/UserRecords.h"

// The star tournament.

namespace fizzmere::cloud {

struct StarTournamentStatusParameters
{
    std::optional<std::string> featureId;
};

struct StarTournamentJoinParameters : StarTournamentStatusParameters
{
    int level = 0;
};

struct StarTournamentSubmitParameters : StarTournamentStatusParameters
{
    int stars = 0;
    int levelId = 0;
};

struct StarTournamentEntryDTO
{
    std::optional<std::string> userId;
    std::optional<std::string> deviceId;
    int stars = 0;
    int maxLevel = 0;
};

struct StarTournamentPlayerEntryDTO : StarTournamentEntryDTO
{
    std::int64_t tournamentId = 0;
};

struct StarTournamentCompetitorsDTO
{
    std::optional<std::vector<StarTournamentEntryDTO>> entries;
    std::optional<std::vector<BasicCloudUserDTO>> users;
};

struct StarTournamentStatusResult
{
    std::optional<StarTournamentPlayerEntryDTO> entry;
    std::optional<StarTournamentCompetitorsDTO> competitors;
    std::optional<std::string> featureId;
    std::int64_t endAt = 0;
};

struct StarTournamentPresentResult
{
    PresentResultEnum presentResult{};
    std::optional<StarTournamentCompetitorsDTO> competitors;
};

void RegisterStarTournamentRecords(TypeModule& module);

} // namespace fizzmere::cloud
