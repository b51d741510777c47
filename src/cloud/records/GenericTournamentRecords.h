#pragma once

#include "cloud/records/ProfileRecords.h"
#include "cloud/records/Record.h"
#include "cloud/records/TournamentRecords.h"
#include "cloud/records/UserRecords.h"
#include "core/time/DateTime.h"

// Tournaments of any kind. Entries belong to a user and device or, in the Profile records, to a profile.

namespace fizzmere::cloud {

struct GenericTournamentIdParameters
{
    std::optional<std::string> featureId;
};

struct GenericTournamentJoinParameters : GenericTournamentIdParameters
{
    Ref<JsonMap> joinparams;
    Ref<JsonMap> score;
};

struct GenericTournamentSubmitParameters : GenericTournamentIdParameters
{
    Ref<JsonMap> score;
};

struct GenericTournamentGetPastUnclaimedParameters
{
    std::optional<std::string> kind;
};

struct GenericTournamentIdDTO
{
    std::optional<std::string> featureId;
};

struct GenericTournamentBaseEntryDTO
{
    std::optional<std::string> type;
    DateTime updatedAt;
    int tournamentTier = 0;
    bool presented = false;
    DateTime createdAt;
    std::optional<std::string> featureId;
    std::int64_t tournamentId = 0;
};

struct GenericTournamentPlayerEntryDTO : GenericTournamentBaseEntryDTO
{
    std::optional<std::string> id;
    std::optional<std::string> user;
    std::optional<std::string> device;
    Ref<JsonMap> score;
};

struct GenericTournamentEntryDTO
{
    std::optional<std::string> id;
    std::optional<std::string> user;
    std::optional<std::string> device;
    Ref<JsonMap> score;
};

struct GenericTournamentCompetitorsDTO
{
    std::optional<std::vector<GenericTournamentEntryDTO>> entries;
    std::optional<std::vector<BasicCloudUserDTO>> users;
};

struct GenericTournamentBaseResponseDTO : GenericTournamentIdDTO
{
    std::optional<GenericTournamentPlayerEntryDTO> entry;
    std::optional<GenericTournamentCompetitorsDTO> competitors;
};

struct GenericTournamentStatusResult : GenericTournamentBaseResponseDTO
{
    std::optional<GenericTournamentCompetitorsDTO> rawCompetitors;
    int endAt = 0;
};

struct GenericTournamentPresentResult : GenericTournamentBaseResponseDTO
{
    PresentResultEnum presentResult{};
};

struct GenericTournamentProfilePlayerEntryDTO : GenericTournamentBaseEntryDTO
{
    std::optional<std::string> id;
    std::optional<std::string> profile;
    Ref<JsonMap> score;
};

struct GenericTournamentProfileEntryDTO
{
    std::optional<std::string> id;
    std::optional<std::string> profile;
    Ref<JsonMap> score;
};

struct GenericTournamentProfileCompetitorsDTO
{
    std::optional<std::vector<GenericTournamentProfileEntryDTO>> entries;
    std::optional<std::vector<ProfileDTO>> profiles;
};

struct GenericTournamentProfileBaseResponseDTO : GenericTournamentIdDTO
{
    std::optional<GenericTournamentProfilePlayerEntryDTO> entry;
    std::optional<GenericTournamentProfileCompetitorsDTO> competitors;
};

struct GenericTournamentProfileStatusResult : GenericTournamentProfileBaseResponseDTO
{
    std::optional<GenericTournamentProfileCompetitorsDTO> rawCompetitors;
    int endAt = 0;
};

struct GenericTournamentProfilePresentResult : GenericTournamentProfileBaseResponseDTO
{
    PresentResultEnum presentResult{};
};

void RegisterGenericTournamentRecords(TypeModule& module);

} // namespace fizzmere::cloud
