/*
 * Declares the tournament requests, entries and answers for two kinds of owner. Templates hold the
 * answer layout, and thin named structs fill in the entry and competitor types for each owner.
 * Every answer derives from GenericTournamentIdDTO, so it carries the feature id beside the
 * player's entry and the competitors. A field added to a template reaches both families but still
 * needs its JSON key in AddResponses.
 */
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

// Inherits featureId, so the whole request is a feature id, the join values and a score.
struct GenericTournamentJoinParameters : GenericTournamentIdParameters
{
    Ref<JsonMap> joinparams;
    // The score is a JSON map and not a number, so its layout can vary between tournaments.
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

// What the player's own entry holds whoever owns it; the owner is added by the derived structs.
struct GenericTournamentBaseEntryDTO
{
    std::optional<std::string> type;
    DateTime updatedAt;
    int tournamentTier = 0;
    bool presented = false;
    DateTime createdAt;
    // The answer has a featureId too, inherited from GenericTournamentIdDTO; the two are separate
    // members and nothing here keeps them equal.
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

// Deliberately separate from the player's entry in type: it lacks the base fields, so one cannot
// be passed for the other.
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
    // Details of users, apart from the entries, which hold only a string for their user.
    std::optional<std::vector<BasicCloudUserDTO>> users;
};

/// The answer of a tournament endpoint, whoever owns its entries: the player's own entry and the others'.
template <class PlayerEntry, class Competitors>
struct GenericTournamentResponseOf : GenericTournamentIdDTO
{
    // May be absent, so check it before reading the player's score.
    std::optional<PlayerEntry> entry;
    std::optional<Competitors> competitors;
};

// Adds to a finished answer type by deriving from it, so code that takes the base answer by
// reference also accepts a status.
template <class Response, class Competitors>
struct GenericTournamentStatusOf : Response
{
    // A second set of competitors of the same type as the inherited one; the two are filled
    // independently.
    std::optional<Competitors> rawCompetitors;
    int endAt = 0;
};

template <class Response>
struct GenericTournamentPresentOf : Response
{
    // The braces give it the zero value, so it is never left uninitialised.
    PresentResultEnum presentResult{};
};

// A struct and not an alias, which gives the answer a short name of its own that the registration
// and the two structs below can build on.
struct GenericTournamentBaseResponseDTO
    : GenericTournamentResponseOf<GenericTournamentPlayerEntryDTO, GenericTournamentCompetitorsDTO>
{};

// The chain runs from here through GenericTournamentStatusOf, GenericTournamentBaseResponseDTO and
// GenericTournamentResponseOf down to GenericTournamentIdDTO.
struct GenericTournamentStatusResult
    : GenericTournamentStatusOf<GenericTournamentBaseResponseDTO, GenericTournamentCompetitorsDTO>
{};

struct GenericTournamentPresentResult : GenericTournamentPresentOf<GenericTournamentBaseResponseDTO>
{};

// Owned by one profile in place of a user and device pair; the score and the base fields keep
// their form.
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

// Pairs the entries with profile records, as the other family pairs them with users.
struct GenericTournamentProfileCompetitorsDTO
{
    std::optional<std::vector<GenericTournamentProfileEntryDTO>> entries;
    std::optional<std::vector<ProfileDTO>> profiles;
};

// Shares its template with GenericTournamentBaseResponseDTO but is an unrelated type, since
// different arguments give different bases; only GenericTournamentIdDTO is common to both.
struct GenericTournamentProfileBaseResponseDTO
    : GenericTournamentResponseOf<GenericTournamentProfilePlayerEntryDTO, GenericTournamentProfileCompetitorsDTO>
{};

struct GenericTournamentProfileStatusResult
    : GenericTournamentStatusOf<GenericTournamentProfileBaseResponseDTO, GenericTournamentProfileCompetitorsDTO>
{};

// Adds presentResult to the profile answer and, like its counterpart, carries no end time.
struct GenericTournamentProfilePresentResult : GenericTournamentPresentOf<GenericTournamentProfileBaseResponseDTO>
{};

void RegisterGenericTournamentRecords(TypeModule& module);

} // namespace fizzmere::cloud
