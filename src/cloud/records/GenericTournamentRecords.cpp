#include "cloud/records/GenericTournamentRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterGenericTournamentRecords(TypeModule& module)
{
    AddRecord<GenericTournamentIdParameters>(module, "GenericTournamentIdParameters")
        .Json("featureId", &GenericTournamentIdParameters::featureId);
    AddRecord<GenericTournamentJoinParameters>(module, "GenericTournamentJoinParameters")
        .Base<GenericTournamentIdParameters>()
        .Json("joinparams", &GenericTournamentJoinParameters::joinparams)
        .Json("score", &GenericTournamentJoinParameters::score);
    AddRecord<GenericTournamentSubmitParameters>(module, "GenericTournamentSubmitParameters")
        .Base<GenericTournamentIdParameters>()
        .Json("score", &GenericTournamentSubmitParameters::score);
    AddRecord<GenericTournamentGetPastUnclaimedParameters>(module, "GenericTournamentGetPastUnclaimedParameters")
        .Json("kind", &GenericTournamentGetPastUnclaimedParameters::kind);
    AddRecord<GenericTournamentIdDTO>(module, "GenericTournamentIdDTO")
        .Json("featureId", &GenericTournamentIdDTO::featureId);
    AddRecord<GenericTournamentBaseEntryDTO>(module, "GenericTournamentBaseEntryDTO")
        .Json("type", &GenericTournamentBaseEntryDTO::type)
        .Json("updatedAt", &GenericTournamentBaseEntryDTO::updatedAt)
        .Json("tournamentTier", &GenericTournamentBaseEntryDTO::tournamentTier)
        .Json("presented", &GenericTournamentBaseEntryDTO::presented)
        .Json("createdAt", &GenericTournamentBaseEntryDTO::createdAt)
        .Json("featureId", &GenericTournamentBaseEntryDTO::featureId)
        .Json("tournamentId", &GenericTournamentBaseEntryDTO::tournamentId);
    AddRecord<GenericTournamentPlayerEntryDTO>(module, "GenericTournamentPlayerEntryDTO")
        .Base<GenericTournamentBaseEntryDTO>()
        .Json("_id", &GenericTournamentPlayerEntryDTO::id)
        .Json("user", &GenericTournamentPlayerEntryDTO::user)
        .Json("device", &GenericTournamentPlayerEntryDTO::device)
        .Json("score", &GenericTournamentPlayerEntryDTO::score);
    AddRecord<GenericTournamentEntryDTO>(module, "GenericTournamentEntryDTO")
        .Json("_id", &GenericTournamentEntryDTO::id)
        .Json("user", &GenericTournamentEntryDTO::user)
        .Json("device", &GenericTournamentEntryDTO::device)
        .Json("score", &GenericTournamentEntryDTO::score);
    AddRecord<GenericTournamentCompetitorsDTO>(module, "GenericTournamentCompetitorsDTO")
        .Json("entries", &GenericTournamentCompetitorsDTO::entries)
        .Json("users", &GenericTournamentCompetitorsDTO::users);
    AddRecord<GenericTournamentBaseResponseDTO>(module, "GenericTournamentBaseResponseDTO")
        .Base<GenericTournamentIdDTO>()
        .Json("entry", &GenericTournamentBaseResponseDTO::entry)
        .Json("competitors", &GenericTournamentBaseResponseDTO::competitors);
    AddRecord<GenericTournamentStatusResult>(module, "GenericTournamentStatusResult")
        .Base<GenericTournamentBaseResponseDTO>()
        .Json("rawCompetitors", &GenericTournamentStatusResult::rawCompetitors)
        .Json("endAt", &GenericTournamentStatusResult::endAt);
    AddRecord<GenericTournamentPresentResult>(module, "GenericTournamentPresentResult")
        .Base<GenericTournamentBaseResponseDTO>()
        .Json("presentResult", &GenericTournamentPresentResult::presentResult);
    AddRecord<GenericTournamentProfilePlayerEntryDTO>(module, "GenericTournamentProfilePlayerEntryDTO")
        .Base<GenericTournamentBaseEntryDTO>()
        .Json("_id", &GenericTournamentProfilePlayerEntryDTO::id)
        .Json("profile", &GenericTournamentProfilePlayerEntryDTO::profile)
        .Json("score", &GenericTournamentProfilePlayerEntryDTO::score);
    AddRecord<GenericTournamentProfileEntryDTO>(module, "GenericTournamentProfileEntryDTO")
        .Json("_id", &GenericTournamentProfileEntryDTO::id)
        .Json("profile", &GenericTournamentProfileEntryDTO::profile)
        .Json("score", &GenericTournamentProfileEntryDTO::score);
    AddRecord<GenericTournamentProfileCompetitorsDTO>(module, "GenericTournamentProfileCompetitorsDTO")
        .Json("entries", &GenericTournamentProfileCompetitorsDTO::entries)
        .Json("profiles", &GenericTournamentProfileCompetitorsDTO::profiles);
    AddRecord<GenericTournamentProfileBaseResponseDTO>(module, "GenericTournamentProfileBaseResponseDTO")
        .Base<GenericTournamentIdDTO>()
        .Json("entry", &GenericTournamentProfileBaseResponseDTO::entry)
        .Json("competitors", &GenericTournamentProfileBaseResponseDTO::competitors);
    AddRecord<GenericTournamentProfileStatusResult>(module, "GenericTournamentProfileStatusResult")
        .Base<GenericTournamentProfileBaseResponseDTO>()
        .Json("rawCompetitors", &GenericTournamentProfileStatusResult::rawCompetitors)
        .Json("endAt", &GenericTournamentProfileStatusResult::endAt);
    AddRecord<GenericTournamentProfilePresentResult>(module, "GenericTournamentProfilePresentResult")
        .Base<GenericTournamentProfileBaseResponseDTO>()
        .Json("presentResult", &GenericTournamentProfilePresentResult::presentResult);
}

} // namespace fizzmere::cloud
