#pragma once

#include "cloud/records/Record.h"

// User registration and deletion.

namespace fizzmere::cloud {

struct UserInformationDTO
{
    std::optional<std::string> accessToken;
    std::optional<std::string> externalId;
    std::optional<std::string> previousExternalId;
    std::optional<std::string> migrateFromExternalId;
    std::optional<std::vector<std::string>> friendIds;
    std::optional<std::string> displayName;
    std::optional<bool> pushEnabled;
    std::optional<std::string> accountType;
};

struct CreateOrUpdateUserParameters
{
    std::optional<UserInformationDTO> user;
};

struct BasicCloudUserDTO
{
    std::optional<std::string> externalId;
    std::optional<std::string> id;
    std::optional<std::string> displayName;
    std::optional<std::string> accountType;
};

struct CloudUserDTO : BasicCloudUserDTO
{
    std::optional<std::string> authSecret; // signs the user's requests; never log it
    bool pushEnabled = false;
};

struct CreateOrUpdateUserResult
{
    std::optional<CloudUserDTO> user;
};

struct UserDeleteParameters
{
    std::optional<std::string> userId;
};

void RegisterUserRecords(TypeModule& module);

} // namespace fizzmere::cloud
