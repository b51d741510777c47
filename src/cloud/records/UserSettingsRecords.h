#pragma once

#include "cloud/records/Record.h"
#include "cloud/records/UserRecords.h"

// The settings document, and the public halves of friends' documents.

namespace fizzmere::cloud {

struct UserSettingsDTO
{
    std::optional<std::string> id;
    Ref<JsonMap> privateSettings;
    Ref<JsonMap> publicSettings;
    std::optional<std::string> userId;
    int version = 0;
};

struct UserSettingsParameters
{
    std::optional<UserSettingsDTO> userSettings;
};

struct UserSettingsPatchParameters
{
    int version = 0; // of the cloud document that the change is based on
    Ref<JsonMap> set;
    Ref<JsonMap> unset;
};

struct UserSettingsResult
{
    std::optional<UserSettingsDTO> userSettings;
    std::optional<std::string> minCompatibleVersion;
};

struct FriendUserSettingsDTO
{
    std::optional<std::string> id;
    std::optional<std::string> userId;
    Ref<JsonMap> publicSettings;
    int version = 0;
};

struct GetFriendsDataResult
{
    std::optional<std::vector<CloudUserDTO>> friends;
    std::optional<std::vector<FriendUserSettingsDTO>> settings;
};

void RegisterUserSettingsRecords(TypeModule& module);

} // namespace fizzmere::cloud
