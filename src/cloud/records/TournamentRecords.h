#pragma once

#include "cloud/records/LeaderboardRecords.h"
#include "cloud/records/Record.h"
#include "cloud/records/UserRecords.h"
#include "core/OrderedMap.h"

// The classic tournament.

namespace fizzmere::cloud {

enum class TournamentTypeEnum
{
    Unknown = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
};

enum class PresentResultEnum
{
    Unknown = -2,
    NoValidEntry = -1,
    TournamentActive = 0,
    Presented = 1,
    PreviouslyPresented = 2,
};

struct TournamentJoinParameters
{
    TournamentTypeEnum tournamentType{};
};

struct TournamentReferenceParameters
{
    int periodId = 0;
    std::int64_t tournamentId = 0;
};

struct TournamentSubmitParameters
{
    int periodId = 0;
    std::int64_t tournamentId = 0;
    std::optional<LeaderboardSubmitDTO> score;
};

struct TournamentEntryDTO
{
    std::optional<std::string> userId;
    std::optional<std::string> deviceId;
    std::optional<OrderedMap<std::string, int>> scores;
};

struct TournamentResult
{
    std::optional<std::vector<TournamentEntryDTO>> entries;
    std::optional<std::vector<BasicCloudUserDTO>> users;
    int periodId = 0;
    std::int64_t tournamentId = 0;
    int ends = 0;   // seconds from now
    int closes = 0; // seconds from now
};

struct TournamentPresentResult : TournamentResult
{
    PresentResultEnum presentResult{};
};

void RegisterTournamentRecords(TypeModule& module);

} // namespace fizzmere::cloud
