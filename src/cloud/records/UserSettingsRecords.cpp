#include "cloud/records/UserSettingsRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterUserSettingsRecords(TypeModule& module)
{
    AddRecord<UserSettingsDTO>(module, "UserSettingsDTO")
        .Json("_id", &UserSettingsDTO::id)
        .Json("privateSettings", &UserSettingsDTO::privateSettings)
        .Json("publicSettings", &UserSettingsDTO::publicSettings)
        .Json("userId", &UserSettingsDTO::userId)
        .Json("version", &UserSettingsDTO::version);
    AddRecord<UserSettingsParameters>(module, "UserSettingsParameters")
        .Json("userSettings", &UserSettingsParameters::userSettings);
    AddRecord<UserSettingsPatchParameters>(module, "UserSettingsPatchParameters")
        .Json("version", &UserSettingsPatchParameters::version)
        .Json("set", &UserSettingsPatchParameters::set)
        .Json("unset", &UserSettingsPatchParameters::unset);
    AddRecord<UserSettingsResult>(module, "UserSettingsResult")
        .Json("userSettings", &UserSettingsResult::userSettings)
        .Json("minCompatibleVersion", &UserSettingsResult::minCompatibleVersion);
    AddRecord<FriendUserSettingsDTO>(module, "FriendUserSettingsDTO")
        .Json("_id", &FriendUserSettingsDTO::id)
        .Json("userId", &FriendUserSettingsDTO::userId)
        .Json("publicSettings", &FriendUserSettingsDTO::publicSettings)
        .Json("version", &FriendUserSettingsDTO::version);
    AddRecord<GetFriendsDataResult>(module, "GetFriendsDataResult")
        .Json("friends", &GetFriendsDataResult::friends)
        .Json("settings", &GetFriendsDataResult::settings);
}

} // namespace fizzmere::cloud
