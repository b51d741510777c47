#pragma once

#include "cloud/records/Record.h"
#include "cloud/records/UserRecords.h"

// The level dash.

namespace fizzmere::cloud {

enum class RewardStatusEnum
{
    Default = -100,
    Unknown = -2,
    NoValidEntry = -1,
    TournamentActive = 0,
    Presented = 1,
    PreviouslyPresented = 2,
};

struct LevelDashStatusParameters
{
    std::optional<std::string> featureId;
};

struct LevelDashJoinParameters : LevelDashStatusParameters
{
    int level = 0; // the last completed one, counted from 1
};

struct LevelDashSubmitParameters : LevelDashStatusParameters
{
    int levelId = 0;
};

struct LevelDashEntryDTO
{
    std::optional<std::string> userId;
    std::optional<std::string> deviceId;
    int maxLevel = 0;
    std::int64_t tournamentId = 0;
};

struct LevelDashCompetitorsDTO
{
    std::optional<std::vector<LevelDashEntryDTO>> entries;
    std::optional<std::vector<CloudUserDTO>> users;
};

struct LevelDashResult
{
    RewardStatusEnum rewardStatus{};
    std::optional<LevelDashEntryDTO> entry;
    std::optional<std::string> featureId;
    std::int64_t endAt = 0;
    std::optional<LevelDashCompetitorsDTO> competitors;
};

void RegisterLevelDashRecords(TypeModule& module);

} // namespace fizzmere::cloud
