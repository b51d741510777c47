#include "cloud/records/LevelHelpRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterLevelHelpRecords(TypeModule& module)
{
    AddRecord<CreateLevelHelpRequestParameters>(module, "CreateLevelHelpRequestParameters")
        .Json("levelDatabaseId", &CreateLevelHelpRequestParameters::levelDatabaseId)
        .Json("levelId", &CreateLevelHelpRequestParameters::levelId)
        .Json("attempts", &CreateLevelHelpRequestParameters::attempts);
    AddRecord<LevelHelpAttemptDTO>(module, "LevelHelpAttemptDTO")
        .Json("profile", &LevelHelpAttemptDTO::profile)
        .Json("attemptedAt", &LevelHelpAttemptDTO::attemptedAt)
        .Json("passedLevel", &LevelHelpAttemptDTO::passedLevel);
    AddRecord<LevelHelpRequestDTO>(module, "LevelHelpRequestDTO")
        .Json("_id", &LevelHelpRequestDTO::id)
        .Json("attempts", &LevelHelpRequestDTO::attempts)
        .Json("levelDatabaseId", &LevelHelpRequestDTO::levelDatabaseId)
        .Json("levelId", &LevelHelpRequestDTO::levelId)
        .Json("team", &LevelHelpRequestDTO::team)
        .Json("claimed", &LevelHelpRequestDTO::claimed)
        .Json("profile", &LevelHelpRequestDTO::profile)
        .Json("helpers", &LevelHelpRequestDTO::helpers)
        .Json("createdAt", &LevelHelpRequestDTO::createdAt)
        .Json("updatedAt", &LevelHelpRequestDTO::updatedAt);
    AddRecord<CreateLevelHelpRequestResult>(module, "CreateLevelHelpRequestResult")
        .Json("levelHelpRequest", &CreateLevelHelpRequestResult::levelHelpRequest);
    AddRecord<GetLevelHelpRequestByProfileResult>(module, "GetLevelHelpRequestByProfileResult")
        .Json("levelHelpRequest", &GetLevelHelpRequestByProfileResult::levelHelpRequest);
    AddRecord<UpdateLevelHelpRequestParameters>(module, "UpdateLevelHelpRequestParameters")
        .Json("levelHelpRequestId", &UpdateLevelHelpRequestParameters::levelHelpRequestId)
        .Json("passedLevel", &UpdateLevelHelpRequestParameters::passedLevel);
    AddRecord<UpdateLevelHelpRequestResult>(module, "UpdateLevelHelpRequestResult")
        .Json("levelHelpRequest", &UpdateLevelHelpRequestResult::levelHelpRequest);
    AddRecord<ClaimLevelHelpParameters>(module, "ClaimLevelHelpParameters")
        .Json("levelHelpRequestId", &ClaimLevelHelpParameters::levelHelpRequestId);
    AddRecord<ClaimLevelHelpResult>(module, "ClaimLevelHelpResult");
}

} // namespace fizzmere::cloud
