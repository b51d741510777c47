#pragma once

#include "cloud/records/ProfileRecords.h"
#include "cloud/records/Record.h"

// Teams: creating and finding them, membership, invitations and rankings.

namespace fizzmere::cloud {

enum class TypeEnum
{
    open = 0,
    closed = 1,
};

struct TeamUserDTO : ProfileDTO
{
    int score = 0;
    int helps = 0;
};

struct TeamDTO
{
    TypeEnum type{};
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> banner;
    int requiredLevel = 0;
    std::optional<std::string> owner;
    std::optional<std::vector<TeamUserDTO>> members;
    int membersCount = 0;
    std::optional<std::string> country;
    int score = 0;
    int helps = 0;
};

struct TeamIdDTO
{
    std::optional<std::string> id;
};

struct TeamUserWithTeamDTO
{
    std::optional<TeamUserDTO> profile;
    std::optional<TeamDTO> team;
};

struct CreateTeamParametersTeam
{
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> type;
    std::optional<std::string> banner;
    int requiredLevel = 0;
};

struct CreateTeamParameters
{
    std::optional<CreateTeamParametersTeam> team;
};

struct CreateTeamResult
{
    std::optional<TeamIdDTO> team;
};

struct UpdateTeamParameters
{
    std::optional<CreateTeamParametersTeam> team;
};

struct GetTeamParameters
{
    std::optional<std::string> teamId;
    std::optional<std::vector<std::string>> fields;
};

struct GetTeamResult
{
    std::optional<TeamDTO> team;
};

struct TeamSearchFilterDTO
{
    std::optional<std::string> country;
    std::optional<std::string> name;
    std::optional<int> maxRequiredLevel;
    std::optional<bool> full;
    std::optional<std::string> type;
};

struct SearchTeamParameters
{
    std::optional<TeamSearchFilterDTO> filters;
    std::optional<std::string> sortField;
    std::optional<bool> descending;
    std::optional<int> maxResults;
};

struct SearchTeamResult
{
    std::optional<std::vector<TeamDTO>> teams;
};

struct JoinTeamParameters
{
    std::optional<std::string> teamId;
};

struct JoinTeamRequestParameters
{
    std::optional<std::string> teamId;
};

struct RespondToTeamInviteParameters
{
    std::optional<std::string> inviteId;
};

struct AcceptTeamInviteResult
{
    std::optional<std::string> outcome;
};

struct RespondToTeamJoinRequestParameters
{
    std::optional<std::string> requestId;
};

struct CreateTeamInviteParameters
{
    std::optional<std::string> invitedProfileId;
};

struct TeamInviteDTO
{
    std::optional<std::string> id;
    std::optional<std::string> createdAt;
    std::optional<ProfileDTO> inviter;
    std::optional<TeamDTO> team;
};

struct GetTeamInvitesResult
{
    std::optional<std::vector<TeamInviteDTO>> invites;
};

struct JoinRequestDTO
{
    std::optional<std::string> id;
    std::optional<std::string> createdAt;
    std::optional<ProfileDTO> profile;
};

struct GetJoinTeamRequestsResult
{
    std::optional<std::vector<JoinRequestDTO>> joinRequests;
};

struct ChangeTeamOwnerParameters
{
    std::optional<std::string> newOwnerId;
};

struct RemoveTeamMemberParameters
{
    std::optional<std::string> profileId;
};

struct GetFriendsInTeamsResult
{
    std::optional<std::vector<TeamUserWithTeamDTO>> friends;
};

struct TeamInboxGetNewCountParameters
{
    std::optional<std::string> lastReceivedInboxTimestamp;
};

struct TeamInboxGetNewCountResult
{
    int invites = 0;
    int joinRequests = 0;
};

struct GetTeamLeaderboardParameters
{
    std::optional<std::string> country;
    std::optional<int> maxResults;
};

struct GetTeamLeaderboardResult
{
    std::optional<std::vector<TeamDTO>> teams;
};

struct GetTeamUserLeaderboardParameters
{
    std::optional<std::string> country;
    std::optional<int> maxResults;
};

struct GetTeamUserLeaderboardResult
{
    std::optional<std::vector<TeamUserWithTeamDTO>> profiles;
};

void RegisterTeamRecords(TypeModule& module);

} // namespace fizzmere::cloud
