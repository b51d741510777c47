/*
 * Ties each key of the "SocialConfig" configuration to the field that holds its value, so that the
 * pages, level limits and rewards can be read as data.
 */
#include "accounts/friends/SocialConfig.h"

#include "core/types/TypeBuilder.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::accounts {

void SocialConfig::Describe(TypeBuilder<SocialConfig>& type)
{
    // Every key is spelled out beside its field because the two differ in the case of the first
    // letter, as with "RequiredLevel" and requiredLevel. A field can therefore be renamed without
    // touching the configuration, but a changed key no longer matches the existing data. Links and
    // rewards start out absent and the numbers start at 0, so code that reads a link or a reward
    // has to allow for none.
    type.Name("SocialConfig")
        .Attributes(runtime::ConfigProviderAttribute{"SocialConfig"})
        .Json("TwitterTrackUrl", &SocialConfig::twitterTrackUrl)
        .Json("GooglePlusTrackUrl", &SocialConfig::googlePlusTrackUrl)
        .Json("FacebookAppUrl", &SocialConfig::facebookAppUrl)
        .Json("FacebookAppUrlAndroid", &SocialConfig::facebookAppUrlAndroid)
        .Json("InstagramAppUrl", &SocialConfig::instagramAppUrl)
        .Json("YouTubeAppUrl", &SocialConfig::youTubeAppUrl)
        .Json("FacebookNormalUrl", &SocialConfig::facebookNormalUrl)
        .Json("TwitterAppUrl", &SocialConfig::twitterAppUrl)
        .Json("TwitterNormalUrl", &SocialConfig::twitterNormalUrl)
        .Json("InstagramNormalUrl", &SocialConfig::instagramNormalUrl)
        .Json("YouTubeNormalUrl", &SocialConfig::youTubeNormalUrl)
        .Json("LevelRequiredForLoginToFacebookView", &SocialConfig::levelRequiredForLoginToFacebookView)
        .Json("LevelRequiredForSharingLevelCompleted", &SocialConfig::levelRequiredForSharingLevelCompleted)
        .Json("MinimumStarsRequiredToShowSubsequentSharePrompt",
              &SocialConfig::minimumStarsRequiredToShowSubsequentSharePrompt)
        .Json("FacebookRewards", &SocialConfig::facebookRewards)
        .Json("TwitterRewards", &SocialConfig::twitterRewards)
        .Json("InstagramRewards", &SocialConfig::instagramRewards)
        .Json("YouTubeRewards", &SocialConfig::youTubeRewards)
        .Json("RequiredLevel", &SocialConfig::requiredLevel);
}

} // namespace fizzmere::accounts
