#pragma once

// Every endpoint of the game web service: ROW(name, path, authentication mode, parameter record, result record).

// clang-format off
#define FIZZMERE_ENDPOINTS(ROW) \
    /* Devices, users, profile, user settings, friends and backup */ \
    ROW(CreateOrUpdateDevice, "/devices/v1/create-or-update", DeviceRegistration, \
        CreateOrUpdateDeviceParameters, CreateOrUpdateDeviceResult) \
    ROW(CreateOrUpdateUser, "/users/v4/create-or-update", Device, \
        CreateOrUpdateUserParameters, CreateOrUpdateUserResult) \
    ROW(UserDelete, "/users/v1/delete", User, NullParameters, NullResult) \
    ROW(UserDelete2, "/users/v2/delete", Device, UserDeleteParameters, NullResult) \
    ROW(LogoutFromCurrentDevice, "/users/v1/logout-from-current-device", User, NullParameters, NullResult) \
    ROW(LogoutFromDeviceUser, "/users/v1/logout-from-device", User, NullParameters, NullResult) \
    ROW(CreateProfile, "/profile/v1/create", Device, CreateOrUpdateProfileParameters, ProfileResult) \
    ROW(GetProfile, "/profile/v1/get", Device, NullParameters, ProfileResult) \
    ROW(UpdateProfile, "/profile/v1/update", Device, CreateOrUpdateProfileParameters, ProfileResult) \
    ROW(GetProfileInbox, "/profile/v1/inbox/get", Device, NullParameters, InboxGetResult) \
    ROW(UseProfileInboxItem, "/profile/v1/inbox/useItem", Device, InboxUseItemParameters, NullResult) \
    ROW(UserSettingsCreate, "/game/v1/user-settings/create", User, UserSettingsParameters, UserSettingsResult) \
    ROW(UserSettingsGet, "/game/v1/user-settings/get", User, NullParameters, UserSettingsResult) \
    ROW(UserSettingsUpdate, "/game/v1/user-settings/update", User, UserSettingsParameters, UserSettingsResult) \
    ROW(UserSettingsPath, "/game/v2/user-settings/patch", User, UserSettingsPatchParameters, UserSettingsResult) \
    ROW(UserSettingsDelete, "/game/v1/user-settings/delete", User, NullParameters, NullResult) \
    ROW(GetFriendsData, "/game/v1/user-settings/get-friends", User, NullParameters, GetFriendsDataResult) \
    ROW(BackupSave, "/devices/v1/backup/save", Device, NullParameters, NullResult) \
    \
    /* Features, configuration, tests, bundles, rewards and the web shop */ \
    ROW(FeaturesGet, "/game/v1/features/get", Device, FeaturesGetParameters, FeaturesGetResult) \
    ROW(ScheduledFeaturesGet, "/game/v3/scheduled-features/get", Device, \
        ScheduledFeaturesGetParameters, ScheduledFeaturesGetResult) \
    ROW(ConfigurationGet, "/game/v3/configuration/get", Device, ConfigurationGetParameters, ConfigurationGetResult) \
    ROW(AbTestsGet, "/game/v1/ab-tests/get", Device, AbTestsGetParameters, AbTestsGetResult) \
    ROW(AbTestsInfo, "/game/v1/ab-tests/info", Device, AbTestsGetInfoParameters, AbTestsInfoResult) \
    ROW(AssetBundlesGet, "/game/v1/asset-bundles/get", Device, AssetBundlesGetParameters, AssetBundlesGetResult) \
    ROW(EngagementRewardGet, "/game/v1/engagement-reward/get", Device, \
        EngagementRewardGetParameters, EngagementRewardGetResult) \
    ROW(EngagementRewardClaim, "/game/v1/engagement-reward/claim", Device, \
        EngagementRewardClaimParameters, EngagementRewardClaimResult) \
    ROW(LevelRatingGet, "/game/v1/level-rating/get", Device, LevelRatingGetParameters, LevelRatingGetResult) \
    ROW(EmailSubscriptionsSubscribe, "/email-subscriptions/v1/subscribe", Device, \
        EmailSubscriptionsSubscribeParameters, NullResult) \
    ROW(WebshopGetProducts, "/webshop/get-products", Device, NullParameters, GetProductsResult) \
    ROW(WebshopRedeemProducts, "/webshop/redeem-products", Device, RedeemProductsParameters, RedeemProductsResult) \
    \
    /* Tournaments, leaderboards and challenges */ \
    ROW(TournamentGet, "/game/v1/tournament/get", Device, TournamentReferenceParameters, TournamentResult) \
    ROW(TournamentJoin, "/game/v1/tournament/join", Device, TournamentJoinParameters, TournamentResult) \
    ROW(TournamentPresent, "/game/v1/tournament/present", Device, \
        TournamentReferenceParameters, TournamentPresentResult) \
    ROW(TournamentStatus, "/game/v1/tournament/status", Device, NullParameters, TournamentResult) \
    ROW(TournamentSubmit, "/game/v1/tournament/submit", Device, TournamentSubmitParameters, TournamentResult) \
    ROW(GenericTournamentGetPastUnclaimed, "/game/v1/generic-tournament/get-past-unclaimed", Device, \
        GenericTournamentGetPastUnclaimedParameters, GenericTournamentStatusResult) \
    ROW(GenericTournamentJoin, "/game/v1/generic-tournament/join", Device, \
        GenericTournamentJoinParameters, GenericTournamentStatusResult) \
    ROW(GenericTournamentPresent, "/game/v1/generic-tournament/present", Device, \
        GenericTournamentIdParameters, GenericTournamentPresentResult) \
    ROW(GenericTournamentStatus, "/game/v1/generic-tournament/status", Device, \
        GenericTournamentIdParameters, GenericTournamentStatusResult) \
    ROW(GenericTournamentSubmit, "/game/v1/generic-tournament/submit", Device, \
        GenericTournamentSubmitParameters, NullResult) \
    ROW(GenericTournamentPresentV2, "/game/v2/generic-tournament/present", Device, \
        GenericTournamentIdParameters, GenericTournamentPresentResult) \
    ROW(GenericTournamentProfileGetPastUnclaimed, "/game/v3/generic-tournament/get-past-unclaimed", Device, \
        GenericTournamentGetPastUnclaimedParameters, GenericTournamentProfileStatusResult) \
    ROW(GenericTournamentProfileJoin, "/game/v3/generic-tournament/join", Device, \
        GenericTournamentJoinParameters, GenericTournamentProfileStatusResult) \
    ROW(GenericTournamentProfilePresent, "/game/v3/generic-tournament/present", Device, \
        GenericTournamentIdParameters, GenericTournamentProfilePresentResult) \
    ROW(GenericTournamentProfileStatus, "/game/v3/generic-tournament/status", Device, \
        GenericTournamentIdParameters, GenericTournamentProfileStatusResult) \
    ROW(GenericTournamentProfileSubmit, "/game/v3/generic-tournament/submit", Device, \
        GenericTournamentSubmitParameters, NullResult) \
    ROW(LeaderboardsGet, "/game/v1/leaderboards/get", User, LeaderboardsGetParameters, LeaderboardsGetResult) \
    ROW(LeaderboardsSubmit, "/game/v1/leaderboards/submit", User, \
        LeaderboardSubmitParameters, LeaderboardSubmitResult) \
    ROW(LevelDashJoin, "/game/v1/level-dash/join", Device, LevelDashJoinParameters, LevelDashResult) \
    ROW(LevelDashRewardStatus, "/game/v1/level-dash/reward-status", Device, \
        LevelDashStatusParameters, LevelDashResult) \
    ROW(LevelDashStatus, "/game/v1/level-dash/status", Device, LevelDashStatusParameters, LevelDashResult) \
    ROW(LevelDashSubmitScore, "/game/v1/level-dash/submit-score", Device, LevelDashSubmitParameters, LevelDashResult) \
    ROW(StarTournamentJoin, "/game/v2/star-tournament/join", Device, \
        StarTournamentJoinParameters, StarTournamentStatusResult) \
    ROW(StarTournamentPresent, "/game/v1/star-tournament/present", Device, \
        StarTournamentStatusParameters, StarTournamentPresentResult) \
    ROW(StarTournamentStatus, "/game/v1/star-tournament/status", Device, \
        StarTournamentStatusParameters, StarTournamentStatusResult) \
    ROW(StarTournamentSubmitScore, "/game/v2/star-tournament/submit-score", Device, \
        StarTournamentSubmitParameters, NullResult) \
    ROW(SocialChallengeGet, "/game/v1/social-challenge/get", User, \
        SocialChallengeVersionParameters, SocialChallengeGetResult) \
    ROW(SocialChallengeReseat, "/game/v1/social-challenge/reseat", User, \
        SocialChallengeVersionParameters, SocialChallengeReseatResult) \
    ROW(SocialChallengeStatus, "/game/v1/social-challenge/status", User, \
        SocialChallengeStatusParameters, SocialChallengeStatusResult) \
    ROW(SocialChallengeSubmitChest, "/game/v1/social-challenge/submitChest", User, \
        SocialChallengeSubmitChestParameters, SocialChallengeSubmitResult) \
    ROW(SocialChallengeSubmitLevel, "/game/v1/social-challenge/submitLevel", User, \
        SocialChallengeSubmitLevelParameters, SocialChallengeSubmitResult) \
    \
    /* Teams and level help */ \
    ROW(CreateTeam, "/team/v1/create", Device, CreateTeamParameters, CreateTeamResult) \
    ROW(GetTeam, "/team/v1/get", Device, GetTeamParameters, GetTeamResult) \
    ROW(UpdateTeam, "/team/v1/update", Device, UpdateTeamParameters, NullResult) \
    ROW(SearchTeam, "/team/v1/search", Device, SearchTeamParameters, SearchTeamResult) \
    ROW(JoinTeam, "/team/v1/join", Device, JoinTeamParameters, NullResult) \
    ROW(JoinTeamRequest, "/team/v1/join/request", Device, JoinTeamRequestParameters, NullResult) \
    ROW(GetJoinTeamRequests, "/team/v1/join/get", Device, NullParameters, GetJoinTeamRequestsResult) \
    ROW(AcceptTeamJoinRequest, "/team/v1/join/accept", Device, RespondToTeamJoinRequestParameters, NullResult) \
    ROW(RejectTeamJoinRequest, "/team/v1/join/reject", Device, RespondToTeamJoinRequestParameters, NullResult) \
    ROW(LeaveTeam, "/team/v1/leave", Device, NullParameters, NullResult) \
    ROW(RemoveTeamMember, "/team/v1/remove-member", Device, RemoveTeamMemberParameters, NullResult) \
    ROW(ChangeTeamOwner, "/team/v1/change-owner", Device, ChangeTeamOwnerParameters, NullResult) \
    ROW(GetFriendsInTeams, "/team/v1/get-friends", Device, NullParameters, GetFriendsInTeamsResult) \
    ROW(CreateInviteToTeam, "/team/v1/invite/create", Device, CreateTeamInviteParameters, NullResult) \
    ROW(GetInvitesToTeam, "/team/v1/invite/get", Device, NullParameters, GetTeamInvitesResult) \
    ROW(AcceptInviteToTeam, "/team/v1/invite/accept", Device, RespondToTeamInviteParameters, AcceptTeamInviteResult) \
    ROW(RejectInviteToTeam, "/team/v1/invite/reject", Device, RespondToTeamInviteParameters, NullResult) \
    ROW(GetTeamChat, "/team/v1/chat/get", Device, GetTeamChatParameters, GetTeamChatResult) \
    ROW(SendTeamChatMessage, "/team/v1/chat/send", Device, SendTeamChatMessageParameters, NullResult) \
    ROW(GetInboxNewItemsCount, "/team/v1/inbox/get-new-count", Device, \
        TeamInboxGetNewCountParameters, TeamInboxGetNewCountResult) \
    ROW(GetTeamLeaderboard, "/team/v1/leaderboard/get", Device, \
        GetTeamLeaderboardParameters, GetTeamLeaderboardResult) \
    ROW(GetTeamUserLeaderboard, "/team/v1/profile-leaderboard/get", Device, \
        GetTeamUserLeaderboardParameters, GetTeamUserLeaderboardResult) \
    ROW(RequestLivesInTeam, "/team/v1/lives/request", Device, RequestLivesInTeamParameters, RequestLivesInTeamResult) \
    ROW(SendLifeInTeam, "/team/v1/lives/send", Device, SendLifeInTeamParameters, NullResult) \
    ROW(RequestBoostersInTeam, "/team/v1/helps/request", Device, \
        RequestBoostersInTeamParameters, RequestBoostersInTeamResult) \
    ROW(SendBoosterInTeam, "/team/v1/helps/send", Device, SendBoosterInTeamParameters, NullResult) \
    ROW(ClaimBoostersInTeam, "/team/v1/helps/claim", Device, ClaimBoostersInTeamParameters, ClaimBoostersInTeamResult) \
    ROW(RequestTierBoostersInTeam, "/team/v2/helps/request", Device, \
        RequestTierBoostersInTeamParameters, RequestBoostersInTeamResult) \
    ROW(SendTierBoosterInTeam, "/team/v2/helps/send", Device, \
        SendTierBoosterInTeamParameters, RequestBoostersInTeamResult) \
    ROW(ClaimTierBoostersInTeam, "/team/v2/helps/claim", Device, \
        ClaimBoostersInTeamParameters, ClaimTierBoostersInTeamResult) \
    ROW(CreateLevelHelpRequest, "/team/v1/level-help/request", Device, \
        CreateLevelHelpRequestParameters, CreateLevelHelpRequestResult) \
    ROW(GetLevelHelpRequestByProfile, "/team/v1/level-help/get-by-profile", Device, \
        NullParameters, GetLevelHelpRequestByProfileResult) \
    ROW(UpdateLevelHelpRequestAttempt, "/team/v1/level-help/attempt-update", Device, \
        UpdateLevelHelpRequestParameters, UpdateLevelHelpRequestResult) \
    ROW(ClaimLevelHelpReward, "/team/v1/level-help/claim", Device, ClaimLevelHelpParameters, ClaimLevelHelpResult) \
    \
    /* User support */ \
    ROW(UserSupportConversationsGetAll, "/game/v1/user-support-conversations/get-all", Device, \
        NullParameters, UserSupportMessagesResult) \
    ROW(UserSupportConversationCheckUnread, "/game/v1/user-support-conversations/check-unread", Device, \
        NullParameters, UserSupportConversationCheckUnreadResult) \
    ROW(UserSupportConversationsSubmit, "/game/v1/user-support-conversations/submit", Device, \
        UserSupportConversationsSubmitParameters, UserSupportConversationsSubmitResult) \
    ROW(UserSupportConversationsSetConversationsRead, \
        "/game/v1/user-support-conversations/set-conversation-read", Device, \
        UserSupportConversationsSetConversationsReadParameters, NullResult) \
    ROW(UserSupportConversationsClaimAttachments, "/game/v1/user-support-conversations/claim-attachments", Device, \
        UserSupportConversationsClaimAttachmentsParameters, UserSupportConversationsClaimAttachmentsResult) \
    ROW(UserSupportConversationsClaimAllAttachments, \
        "/game/v1/user-support-conversations/claim-all-attachments", Device, \
        NullParameters, UserSupportConversationsClaimAllAttachmentsResult) \
    ROW(UserSupportConversationsApplyBackup, "/game/v1/user-support-conversations/apply-backup", Device, \
        UserSupportBackupParameters, NullResult) \
    ROW(UserSupportConversationsDismissBackup, "/game/v1/user-support-conversations/dismiss-backup", Device, \
        UserSupportBackupParameters, NullResult) \
    ROW(UserSupportConversationsGeneratePartialUploadRequest, \
        "/game/v1/user-support-conversations/generate-partial-upload-request", Device, \
        NullParameters, UserSupportConversationsGeneratePartialUploadRequestResult)
// clang-format on
