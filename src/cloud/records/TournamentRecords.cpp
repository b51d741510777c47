#include "cloud/records/TournamentRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterTournamentRecords(TypeModule& module)
{
    module.Add<TournamentTypeEnum>("VelmoraModules.VelmoraCloud.GameWebServiceApi.TournamentTypeEnum")
        .Values({{"Unknown", TournamentTypeEnum::Unknown},
                 {"Bronze", TournamentTypeEnum::Bronze},
                 {"Silver", TournamentTypeEnum::Silver},
                 {"Gold", TournamentTypeEnum::Gold}});
    module.Add<PresentResultEnum>("VelmoraModules.VelmoraCloud.GameWebServiceApi.PresentResultEnum")
        .Values({{"Unknown", PresentResultEnum::Unknown},
                 {"NoValidEntry", PresentResultEnum::NoValidEntry},
                 {"TournamentActive", PresentResultEnum::TournamentActive},
                 {"Presented", PresentResultEnum::Presented},
                 {"PreviouslyPresented", PresentResultEnum::PreviouslyPresented}});
    AddRecord<TournamentJoinParameters>(module, "TournamentJoinParameters")
        .Json("tournamentType", &TournamentJoinParameters::tournamentType);
    AddRecord<TournamentReferenceParameters>(module, "TournamentReferenceParameters")
        .Json("periodId", &TournamentReferenceParameters::periodId)
        .Json("tournamentId", &TournamentReferenceParameters::tournamentId);
    AddRecord<TournamentSubmitParameters>(module, "TournamentSubmitParameters")
        .Json("periodId", &TournamentSubmitParameters::periodId)
        .Json("tournamentId", &TournamentSubmitParameters::tournamentId)
        .Json("score", &TournamentSubmitParameters::score);
    AddRecord<TournamentEntryDTO>(module, "TournamentEntryDTO")
        .Json("userId", &TournamentEntryDTO::userId)
        .Json("deviceId", &TournamentEntryDTO::deviceId)
        .Json("scores", &TournamentEntryDTO::scores);
    AddRecord<TournamentResult>(module, "TournamentResult")
        .Json("entries", &TournamentResult::entries)
        .Json("users", &TournamentResult::users)
        .Json("periodId", &TournamentResult::periodId)
        .Json("tournamentId", &TournamentResult::tournamentId)
        .Json("ends", &TournamentResult::ends)
        .Json("closes", &TournamentResult::closes);
    AddRecord<TournamentPresentResult>(module, "TournamentPresentResult")
        .Base<TournamentResult>()
        .Json("presentResult", &TournamentPresentResult::presentResult);
}

} // namespace fizzmere::cloud
