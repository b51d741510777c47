#include "cloud/records/StarTournamentRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterStarTournamentRecords(TypeModule& module)
{
    AddRecord<StarTournamentStatusParameters>(module, "StarTournamentStatusParameters")
        .Json("featureId", &StarTournamentStatusParameters::featureId);
    AddRecord<StarTournamentJoinParameters>(module, "StarTournamentJoinParameters")
        .Base<StarTournamentStatusParameters>()
        .Json("level", &StarTournamentJoinParameters::level);
    AddRecord<StarTournamentSubmitParameters>(module, "StarTournamentSubmitParameters")
        .Base<StarTournamentStatusParameters>()
        .Json("stars", &StarTournamentSubmitParameters::stars)
        .Json("levelId", &StarTournamentSubmitParameters::levelId);
    AddRecord<StarTournamentEntryDTO>(module, "StarTournamentEntryDTO")
        .Json("userId", &StarTournamentEntryDTO::userId)
        .Json("deviceId", &StarTournamentEntryDTO::deviceId)
        .Json("stars", &StarTournamentEntryDTO::stars)
        .Json("maxLevel", &StarTournamentEntryDTO::maxLevel);
    AddRecord<StarTournamentPlayerEntryDTO>(module, "StarTournamentPlayerEntryDTO")
        .Base<StarTournamentEntryDTO>()
        .Json("tournamentId", &StarTournamentPlayerEntryDTO::tournamentId);
    AddRecord<StarTournamentCompetitorsDTO>(module, "StarTournamentCompetitorsDTO")
        .Json("entries", &StarTournamentCompetitorsDTO::entries)
        .Json("users", &StarTournamentCompetitorsDTO::users);
    AddRecord<StarTournamentStatusResult>(module, "StarTournamentStatusResult")
        .Json("entry", &StarTournamentStatusResult::entry)
        .Json("competitors", &StarTournamentStatusResult::competitors)
        .Json("featureId", &StarTournamentStatusResult::featureId)
        .Json("endAt", &StarTournamentStatusResult::endAt);
    AddRecord<StarTournamentPresentResult>(module, "StarTournamentPresentResult")
        .Json("presentResult", &StarTournamentPresentResult::presentResult)
        .Json("competitors", &StarTournamentPresentResult::competitors);
}

} // namespace fizzmere::cloud
