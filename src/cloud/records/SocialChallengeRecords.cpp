#include "cloud/records/SocialChallengeRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterSocialChallengeRecords(TypeModule& module)
{
    AddRecord<SocialChallengeVersionParameters>(module, "SocialChallengeVersionParameters")
        .Json("challengeVersion", &SocialChallengeVersionParameters::challengeVersion);
    AddRecord<SocialChallengeStatusParameters>(module, "SocialChallengeStatusParameters")
        .Base<SocialChallengeVersionParameters>()
        .Json("isPlaying", &SocialChallengeStatusParameters::isPlaying)
        .Json("expirationDate", &SocialChallengeStatusParameters::expirationDate);
    AddRecord<SocialChallengeSubmitLevelParameters>(module, "SocialChallengeSubmitLevelParameters")
        .Base<SocialChallengeVersionParameters>()
        .Json("levelId", &SocialChallengeSubmitLevelParameters::levelId);
    AddRecord<SocialChallengeSubmitChestParameters>(module, "SocialChallengeSubmitChestParameters")
        .Base<SocialChallengeVersionParameters>()
        .Json("chestRank", &SocialChallengeSubmitChestParameters::chestRank);
    AddRecord<SocialChallengePlayerDTO>(module, "SocialChallengePlayerDTO")
        .Json("userId", &SocialChallengePlayerDTO::userId)
        .Json("highestLevelCompleted", &SocialChallengePlayerDTO::highestLevelCompleted);
    AddRecord<SocialChallengeGetResult>(module, "SocialChallengeGetResult")
        .Json("users", &SocialChallengeGetResult::users)
        .Json("entries", &SocialChallengeGetResult::entries);
    AddRecord<SocialChallengeUserEntryDTO>(module, "SocialChallengeUserEntryDTO")
        .Json("challengeId", &SocialChallengeUserEntryDTO::challengeId)
        .Json("challengeEntryId", &SocialChallengeUserEntryDTO::challengeEntryId)
        .Json("highestLevelCompleted", &SocialChallengeUserEntryDTO::highestLevelCompleted)
        .Json("highestChestOpened", &SocialChallengeUserEntryDTO::highestChestOpened);
    AddRecord<SocialChallengeStatusResult>(module, "SocialChallengeStatusResult")
        .Json("secondsLeft", &SocialChallengeStatusResult::secondsLeft)
        .Json("userEntry", &SocialChallengeStatusResult::userEntry);
    AddRecord<SocialChallengeReseatResult>(module, "SocialChallengeReseatResult")
        .Json("userEntry", &SocialChallengeReseatResult::userEntry);
    AddRecord<SocialChallengeSubmitResult>(module, "SocialChallengeSubmitResult")
        .Json("submitted", &SocialChallengeSubmitResult::submitted);
}

} // namespace fizzmere::cloud
