#include "cloud/records/TeamRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterTeamRecords(TypeModule& module)
{
    module.Add<TypeEnum>("VelmoraModules.VelmoraCloud.GameWebServiceApi.TypeEnum")
        .Values({{"open", TypeEnum::open}, {"closed", TypeEnum::closed}});
    AddRecord<TeamUserDTO>(module, "TeamUserDTO")
        .Base<ProfileDTO>()
        .Json("score", &TeamUserDTO::score)
        .Json("helps", &TeamUserDTO::helps);
    AddRecord<TeamDTO>(module, "TeamDTO")
        .Json("type", &TeamDTO::type)
        .Json("_id", &TeamDTO::id)
        .Json("name", &TeamDTO::name)
        .Json("description", &TeamDTO::description)
        .Json("banner", &TeamDTO::banner)
        .Json("requiredLevel", &TeamDTO::requiredLevel)
        .Json("owner", &TeamDTO::owner)
        .Json("members", &TeamDTO::members)
        .Json("membersCount", &TeamDTO::membersCount)
        .Json("country", &TeamDTO::country)
        .Json("score", &TeamDTO::score)
        .Json("helps", &TeamDTO::helps);
    AddRecord<TeamIdDTO>(module, "TeamIdDTO").Json("_id", &TeamIdDTO::id);
    AddRecord<TeamUserWithTeamDTO>(module, "TeamUserWithTeamDTO")
        .Json("profile", &TeamUserWithTeamDTO::profile)
        .Json("team", &TeamUserWithTeamDTO::team);
    AddRecord<CreateTeamParametersTeam>(module, "CreateTeamParametersTeam")
        .Json("name", &CreateTeamParametersTeam::name)
        .Json("description", &CreateTeamParametersTeam::description)
        .Json("type", &CreateTeamParametersTeam::type)
        .Json("banner", &CreateTeamParametersTeam::banner)
        .Json("requiredLevel", &CreateTeamParametersTeam::requiredLevel);
    AddRecord<CreateTeamParameters>(module, "CreateTeamParameters").Json("team", &CreateTeamParameters::team);
    AddRecord<CreateTeamResult>(module, "CreateTeamResult").Json("team", &CreateTeamResult::team);
    AddRecord<UpdateTeamParameters>(module, "UpdateTeamParameters").Json("team", &UpdateTeamParameters::team);
    AddRecord<GetTeamParameters>(module, "GetTeamParameters")
        .Json("teamId", &GetTeamParameters::teamId)
        .Json("fields", &GetTeamParameters::fields);
    AddRecord<GetTeamResult>(module, "GetTeamResult").Json("team", &GetTeamResult::team);
    AddRecord<TeamSearchFilterDTO>(module, "TeamSearchFilterDTO")
        .Json("country", &TeamSearchFilterDTO::country)
        .Json("name", &TeamSearchFilterDTO::name)
        .Json("maxRequiredLevel", &TeamSearchFilterDTO::maxRequiredLevel)
        .Json("full", &TeamSearchFilterDTO::full)
        .Json("type", &TeamSearchFilterDTO::type);
    AddRecord<SearchTeamParameters>(module, "SearchTeamParameters")
        .Json("filters", &SearchTeamParameters::filters)
        .Json("sortField", &SearchTeamParameters::sortField)
        .Json("descending", &SearchTeamParameters::descending)
        .Json("maxResults", &SearchTeamParameters::maxResults);
    AddRecord<SearchTeamResult>(module, "SearchTeamResult").Json("teams", &SearchTeamResult::teams);
    AddRecord<JoinTeamParameters>(module, "JoinTeamParameters").Json("teamId", &JoinTeamParameters::teamId);
    AddRecord<JoinTeamRequestParameters>(module, "JoinTeamRequestParameters")
        .Json("teamId", &JoinTeamRequestParameters::teamId);
    AddRecord<RespondToTeamInviteParameters>(module, "RespondToTeamInviteParameters")
        .Json("inviteId", &RespondToTeamInviteParameters::inviteId);
    AddRecord<AcceptTeamInviteResult>(module, "AcceptTeamInviteResult")
        .Json("outcome", &AcceptTeamInviteResult::outcome);
    AddRecord<RespondToTeamJoinRequestParameters>(module, "RespondToTeamJoinRequestParameters")
        .Json("requestId", &RespondToTeamJoinRequestParameters::requestId);
    AddRecord<CreateTeamInviteParameters>(module, "CreateTeamInviteParameters")
        .Json("invitedProfileId", &CreateTeamInviteParameters::invitedProfileId);
    AddRecord<TeamInviteDTO>(module, "TeamInviteDTO")
        .Json("_id", &TeamInviteDTO::id)
        .Json("createdAt", &TeamInviteDTO::createdAt)
        .Json("inviter", &TeamInviteDTO::inviter)
        .Json("team", &TeamInviteDTO::team);
    AddRecord<GetTeamInvitesResult>(module, "GetTeamInvitesResult").Json("invites", &GetTeamInvitesResult::invites);
    AddRecord<JoinRequestDTO>(module, "JoinRequestDTO")
        .Json("_id", &JoinRequestDTO::id)
        .Json("createdAt", &JoinRequestDTO::createdAt)
        .Json("profile", &JoinRequestDTO::profile);
    AddRecord<GetJoinTeamRequestsResult>(module, "GetJoinTeamRequestsResult")
        .Json("joinRequests", &GetJoinTeamRequestsResult::joinRequests);
    AddRecord<ChangeTeamOwnerParameters>(module, "ChangeTeamOwnerParameters")
        .Json("newOwnerId", &ChangeTeamOwnerParameters::newOwnerId);
    AddRecord<RemoveTeamMemberParameters>(module, "RemoveTeamMemberParameters")
        .Json("profileId", &RemoveTeamMemberParameters::profileId);
    AddRecord<GetFriendsInTeamsResult>(module, "GetFriendsInTeamsResult")
        .Json("friends", &GetFriendsInTeamsResult::friends);
    AddRecord<TeamInboxGetNewCountParameters>(module, "TeamInboxGetNewCountParameters")
        .Json("lastReceivedInboxTimestamp", &TeamInboxGetNewCountParameters::lastReceivedInboxTimestamp);
    AddRecord<TeamInboxGetNewCountResult>(module, "TeamInboxGetNewCountResult")
        .Json("invites", &TeamInboxGetNewCountResult::invites)
        .Json("joinRequests", &TeamInboxGetNewCountResult::joinRequests);
    AddRecord<GetTeamLeaderboardParameters>(module, "GetTeamLeaderboardParameters")
        .Json("country", &GetTeamLeaderboardParameters::country)
        .Json("maxResults", &GetTeamLeaderboardParameters::maxResults);
    AddRecord<GetTeamLeaderboardResult>(module, "GetTeamLeaderboardResult")
        .Json("teams", &GetTeamLeaderboardResult::teams);
    AddRecord<GetTeamUserLeaderboardParameters>(module, "GetTeamUserLeaderboardParameters")
        .Json("country", &GetTeamUserLeaderboardParameters::country)
        .Json("maxResults", &GetTeamUserLeaderboardParameters::maxResults);
    AddRecord<GetTeamUserLeaderboardResult>(module, "GetTeamUserLeaderboardResult")
        .Json("profiles", &GetTeamUserLeaderboardResult::profiles);
}

} // namespace fizzmere::cloud
