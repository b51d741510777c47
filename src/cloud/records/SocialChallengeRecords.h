#pragma once

#include "cloud/records/Record.h"
#include "cloud/records/UserRecords.h"

// The social challenge.

namespace fizzmere::cloud {

struct SocialChallengeVersionParameters
{
    int challengeVersion = 0;
};

struct SocialChallengeStatusParameters : SocialChallengeVersionParameters
{
    bool isPlaying = false;
    std::optional<std::string> expirationDate;
};

struct SocialChallengeSubmitLevelParameters : SocialChallengeVersionParameters
{
    int levelId = 0;
};

struct SocialChallengeSubmitChestParameters : SocialChallengeVersionParameters
{
    int chestRank = 0;
};

struct SocialChallengePlayerDTO
{
    std::optional<std::string> userId;
    int highestLevelCompleted = 0;
};

struct SocialChallengeGetResult
{
    std::optional<std::vector<CloudUserDTO>> users;
    std::optional<std::vector<SocialChallengePlayerDTO>> entries;
};

struct SocialChallengeUserEntryDTO
{
    int challengeId = 0;
    int challengeEntryId = 0;
    int highestLevelCompleted = 0;
    int highestChestOpened = 0;
};

struct SocialChallengeStatusResult
{
    int secondsLeft = 0;
    std::optional<SocialChallengeUserEntryDTO> userEntry;
};

struct SocialChallengeReseatResult
{
    std::optional<SocialChallengeUserEntryDTO> userEntry;
};

struct SocialChallengeSubmitResult
{
    bool submitted = false;
};

void RegisterSocialChallengeRecords(TypeModule& module);

} // namespace fizzmere::cloud
