#include "cloud/records/LevelDashRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterLevelDashRecords(TypeModule& module)
{
    module.Add<RewardStatusEnum>("VelmoraModules.VelmoraCloud.GameWebServiceApi.RewardStatusEnum")
        .Values({{"Default", RewardStatusEnum::Default},
                 {"Unknown", RewardStatusEnum::Unknown},
                 {"NoValidEntry", RewardStatusEnum::NoValidEntry},
                 {"TournamentActive", RewardStatusEnum::TournamentActive},
                 {"Presented", RewardStatusEnum::Presented},
                 {"PreviouslyPresented", RewardStatusEnum::PreviouslyPresented}});
    AddRecord<LevelDashStatusParameters>(module, "LevelDashStatusParameters")
        .Json("featureId", &LevelDashStatusParameters::featureId);
    AddRecord<LevelDashJoinParameters>(module, "LevelDashJoinParameters")
        .Base<LevelDashStatusParameters>()
        .Json("level", &LevelDashJoinParameters::level);
    AddRecord<LevelDashSubmitParameters>(module, "LevelDashSubmitParameters")
        .Base<LevelDashStatusParameters>()
        .Json("levelId", &LevelDashSubmitParameters::levelId);
    AddRecord<LevelDashEntryDTO>(module, "LevelDashEntryDTO")
        .Json("userId", &LevelDashEntryDTO::userId)
        .Json("deviceId", &LevelDashEntryDTO::deviceId)
        .Json("maxLevel", &LevelDashEntryDTO::maxLevel)
        .Json("tournamentId", &LevelDashEntryDTO::tournamentId);
    AddRecord<LevelDashCompetitorsDTO>(module, "LevelDashCompetitorsDTO")
        .Json("entries", &LevelDashCompetitorsDTO::entries)
        .Json("users", &LevelDashCompetitorsDTO::users);
    AddRecord<LevelDashResult>(module, "LevelDashResult")
        .Json("rewardStatus", &LevelDashResult::rewardStatus)
        .Json("entry", &LevelDashResult::entry)
        .Json("featureId", &LevelDashResult::featureId)
        .Json("endAt", &LevelDashResult::endAt)
        .Json("competitors", &LevelDashResult::competitors);
}

} // namespace fizzmere::cloud
