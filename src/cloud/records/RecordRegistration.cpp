#include "cloud/records/RecordRegistration.h"

#include "cloud/records/AbTestRecords.h"
#include "cloud/records/AssetBundleRecords.h"
#include "cloud/records/ConfigurationRecords.h"
#include "cloud/records/DeviceRecords.h"
#include "cloud/records/EmailSubscriptionRecords.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/EngagementRewardRecords.h"
#include "cloud/records/FeatureRecords.h"
#include "cloud/records/GenericTournamentRecords.h"
#include "cloud/records/LeaderboardRecords.h"
#include "cloud/records/LevelDashRecords.h"
#include "cloud/records/LevelHelpRecords.h"
#include "cloud/records/LevelRatingRecords.h"
#include "cloud/records/MetaDataRecords.h"
#include "cloud/records/ProfileRecords.h"
#include "cloud/records/SocialChallengeRecords.h"
#include "cloud/records/StarTournamentRecords.h"
#include "cloud/records/TeamChatRecords.h"
#include "cloud/records/TeamHelpRecords.h"
#include "cloud/records/TeamRecords.h"
#include "cloud/records/TournamentRecords.h"
#include "cloud/records/UserRecords.h"
#include "cloud/records/UserSettingsRecords.h"
#include "cloud/records/UserSupportRecords.h"
#include "cloud/records/WebshopRecords.h"

namespace fizzmere::cloud {

void RegisterRecords(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("cloudapi");
    RegisterEmptyRecords(module);
    RegisterDeviceRecords(module);
    RegisterUserRecords(module);
    RegisterProfileRecords(module);
    RegisterUserSettingsRecords(module);
    RegisterMetaDataRecords(module);
    RegisterFeatureRecords(module);
    RegisterConfigurationRecords(module);
    RegisterAbTestRecords(module);
    RegisterAssetBundleRecords(module);
    RegisterEngagementRewardRecords(module);
    RegisterLevelRatingRecords(module);
    RegisterEmailSubscriptionRecords(module);
    RegisterWebshopRecords(module);
    RegisterLeaderboardRecords(module);
    RegisterTournamentRecords(module);
    RegisterGenericTournamentRecords(module);
    RegisterTeamRecords(module);
    RegisterUserSupportRecords(module);
    RegisterLevelDashRecords(module);
    RegisterStarTournamentRecords(module);
    RegisterSocialChallengeRecords(module);
    RegisterTeamChatRecords(module);
    RegisterTeamHelpRecords(module);
    RegisterLevelHelpRecords(module);
}

} // namespace fizzmere::cloud
