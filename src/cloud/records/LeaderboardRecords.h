#pragma once

#include "cloud/records/Record.h"
#include "core/OrderedMap.h"

// Scores by leaderboard.

namespace fizzmere::cloud {

struct LeaderboardsGetParameters
{
    int leaderboard = 0;
};

struct LeaderboardScoreDTO
{
    int score = 0;
    std::optional<std::string> userId;
    int leaderboard = 0;
};

struct LeaderboardsGetResult
{
    std::optional<OrderedMap<std::string, std::vector<LeaderboardScoreDTO>>> scores;
};

struct LeaderboardSubmitDTO
{
    int score = 0;
    int leaderboard = 0;
};

struct LeaderboardSubmitParameters
{
    std::optional<LeaderboardSubmitDTO> score;
};

struct LeaderboardSubmitResult
{
    std::optional<LeaderboardScoreDTO> score;
};

void RegisterLeaderboardRecords(TypeModule& module);

} // namespace fizzmere::cloud
