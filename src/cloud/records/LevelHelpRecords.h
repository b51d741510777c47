#pragma once

#include "cloud/records/ProfileRecords.h"
#include "cloud/records/Record.h"

// Asking team mates to try a level.

namespace fizzmere::cloud {

struct CreateLevelHelpRequestParameters
{
    std::optional<std::string> levelDatabaseId;
    int levelId = 0;
    int attempts = 0;
};

struct LevelHelpAttemptDTO
{
    std::optional<ProfileDTO> profile;
    std::optional<std::string> attemptedAt;
    bool passedLevel = false;
};

struct LevelHelpRequestDTO
{
    std::optional<std::string> id;
    int attempts = 0;
    std::optional<std::string> levelDatabaseId;
    int levelId = 0;
    std::optional<std::string> team;
    bool claimed = false;
    std::optional<ProfileDTO> profile;
    std::optional<std::vector<LevelHelpAttemptDTO>> helpers;
    std::optional<std::string> createdAt;
    std::optional<std::string> updatedAt;
};

struct CreateLevelHelpRequestResult
{
    std::optional<LevelHelpRequestDTO> levelHelpRequest;
};

struct GetLevelHelpRequestByProfileResult
{
    std::optional<LevelHelpRequestDTO> levelHelpRequest;
};

struct UpdateLevelHelpRequestParameters
{
    std::optional<std::string> levelHelpRequestId;
    bool passedLevel = false;
};

struct UpdateLevelHelpRequestResult
{
    std::optional<LevelHelpRequestDTO> levelHelpRequest;
};

struct ClaimLevelHelpParameters
{
    std::optional<std::string> levelHelpRequestId;
};

struct ClaimLevelHelpResult
{};

void RegisterLevelHelpRecords(TypeModule& module);

} // namespace fizzmere::cloud
