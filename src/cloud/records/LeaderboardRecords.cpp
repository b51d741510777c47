#include "cloud/records/LeaderboardRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterLeaderboardRecords(TypeModule& module)
{
    AddRecord<LeaderboardsGetParameters>(module, "LeaderboardsGetParameters")
        .Json("leaderboard", &LeaderboardsGetParameters::leaderboard);
    AddRecord<LeaderboardScoreDTO>(module, "LeaderboardScoreDTO")
        .Json("score", &LeaderboardScoreDTO::score)
        .Json("userId", &LeaderboardScoreDTO::userId)
        .Json("leaderboard", &LeaderboardScoreDTO::leaderboard);
    AddRecord<LeaderboardsGetResult>(module, "LeaderboardsGetResult").Json("scores", &LeaderboardsGetResult::scores);
    AddRecord<LeaderboardSubmitDTO>(module, "LeaderboardSubmitDTO")
        .Json("score", &LeaderboardSubmitDTO::score)
        .Json("leaderboard", &LeaderboardSubmitDTO::leaderboard);
    AddRecord<LeaderboardSubmitParameters>(module, "LeaderboardSubmitParameters")
        .Json("score", &LeaderboardSubmitParameters::score);
    AddRecord<LeaderboardSubmitResult>(module, "LeaderboardSubmitResult")
        .Json("score", &LeaderboardSubmitResult::score);
}

} // namespace fizzmere::cloud
