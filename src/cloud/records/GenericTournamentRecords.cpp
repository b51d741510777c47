/*
 * Ties the tournament records to their JSON keys, once for entries owned by a user and device and
 * once for entries owned by a profile. The two families share their answer layout, so a template
 * registers the three answers of each and builds their names from a prefix. Records that extend
 * another name it as their base and list only the keys they add. Bases are registered ahead of the
 * records that name them.
 */
#include "cloud/records/GenericTournamentRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {
namespace {

/// The three answers of one owner's endpoints, named after the owner's prefix.
template <class Response, class Status, class Present>
void AddResponses(TypeModule& module, const std::string& prefix)
{
    // The prefix completes the name: "GenericTournament" gives "GenericTournamentBaseResponseDTO".
    // It has to match the struct passed as Response, as nothing here checks the two against each
    // other.
    AddRecord<Response>(module, prefix + "BaseResponseDTO")
        .template Base<GenericTournamentIdDTO>()
        .Json("entry", &Response::entry)
        .Json("competitors", &Response::competitors);
    // Extends the answer just registered, so "featureId", "entry" and "competitors" come through
    // the base and only the two added keys are listed.
    AddRecord<Status>(module, prefix + "StatusResult")
        .template Base<Response>()
        .Json("rawCompetitors", &Status::rawCompetitors)
        .Json("endAt", &Status::endAt);
    // Also builds on Response, not on Status, so it has no "rawCompetitors" or "endAt".
    AddRecord<Present>(module, prefix + "PresentResult")
        .template Base<Response>()
        .Json("presentResult", &Present::presentResult);
}

} // namespace

void RegisterGenericTournamentRecords(TypeModule& module)
{
    AddRecord<GenericTournamentIdParameters>(module, "GenericTournamentIdParameters")
        .Json("featureId", &GenericTournamentIdParameters::featureId);
    // "joinparams" is all lower case, unlike the other compound keys here.
    AddRecord<GenericTournamentJoinParameters>(module, "GenericTournamentJoinParameters")
        .Base<GenericTournamentIdParameters>()
        .Json("joinparams", &GenericTournamentJoinParameters::joinparams)
        .Json("score", &GenericTournamentJoinParameters::score);
    // Has the join request's keys without "joinparams"; "featureId" comes from the shared base.
    AddRecord<GenericTournamentSubmitParameters>(module, "GenericTournamentSubmitParameters")
        .Base<GenericTournamentIdParameters>()
        .Json("score", &GenericTournamentSubmitParameters::score);
    // Stands outside the base because it asks by kind, not by feature id.
    AddRecord<GenericTournamentGetPastUnclaimedParameters>(module, "GenericTournamentGetPastUnclaimedParameters")
        .Json("kind", &GenericTournamentGetPastUnclaimedParameters::kind);
    AddRecord<GenericTournamentIdDTO>(module, "GenericTournamentIdDTO")
        .Json("featureId", &GenericTournamentIdDTO::featureId);
    // The fields common to both kinds of player entry, registered once and taken in as a base by
    // each. It holds no owner, identifier or score, since those differ or are added by the derived
    // records.
    AddRecord<GenericTournamentBaseEntryDTO>(module, "GenericTournamentBaseEntryDTO")
        .Json("type", &GenericTournamentBaseEntryDTO::type)
        .Json("updatedAt", &GenericTournamentBaseEntryDTO::updatedAt)
        .Json("tournamentTier", &GenericTournamentBaseEntryDTO::tournamentTier)
        .Json("presented", &GenericTournamentBaseEntryDTO::presented)
        .Json("createdAt", &GenericTournamentBaseEntryDTO::createdAt)
        .Json("featureId", &GenericTournamentBaseEntryDTO::featureId)
        .Json("tournamentId", &GenericTournamentBaseEntryDTO::tournamentId);
    // The player's own entry: the base fields plus "_id", the owner and the score.
    AddRecord<GenericTournamentPlayerEntryDTO>(module, "GenericTournamentPlayerEntryDTO")
        .Base<GenericTournamentBaseEntryDTO>()
        .Json("_id", &GenericTournamentPlayerEntryDTO::id)
        .Json("user", &GenericTournamentPlayerEntryDTO::user)
        .Json("device", &GenericTournamentPlayerEntryDTO::device)
        .Json("score", &GenericTournamentPlayerEntryDTO::score);
    // A competitor's entry repeats the four added keys without the base, so it has no tier, dates
    // or presented flag.
    AddRecord<GenericTournamentEntryDTO>(module, "GenericTournamentEntryDTO")
        .Json("_id", &GenericTournamentEntryDTO::id)
        .Json("user", &GenericTournamentEntryDTO::user)
        .Json("device", &GenericTournamentEntryDTO::device)
        .Json("score", &GenericTournamentEntryDTO::score);
    // Entries name their user by string, and the user records travel beside them in a list of
    // their own.
    AddRecord<GenericTournamentCompetitorsDTO>(module, "GenericTournamentCompetitorsDTO")
        .Json("entries", &GenericTournamentCompetitorsDTO::entries)
        .Json("users", &GenericTournamentCompetitorsDTO::users);
    // Runs after the entry and competitor records that these answers hold, and after
    // GenericTournamentIdDTO, which they extend.
    AddResponses<GenericTournamentBaseResponseDTO, GenericTournamentStatusResult, GenericTournamentPresentResult>(
        module, "GenericTournament");
    // The profile family starts here. A single "profile" replaces "user" and "device"; the base
    // fields are the same.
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
    // Same template with the longer prefix, giving names such as
    // "GenericTournamentProfileStatusResult". A key added in AddResponses therefore reaches both
    // families.
    AddResponses<GenericTournamentProfileBaseResponseDTO, GenericTournamentProfileStatusResult,
                 GenericTournamentProfilePresentResult>(module, "GenericTournamentProfile");
}

} // namespace fizzmere::cloud
