#pragma once

#include "core/object/Object.h"
#include "player_state/inventory/ItemAmount.h"

#include <optional>
#include <string>

namespace fizzmere::accounts {

/// The game's pages on social networks, and the rewards for following it there.
struct SocialConfig
{
    static void Describe(TypeBuilder<SocialConfig>& type);

    // An app link is for a device that has the network's app, a normal one for the others.
    std::optional<std::string> twitterTrackUrl;
    std::optional<std::string> googlePlusTrackUrl;
    std::optional<std::string> facebookAppUrl;
    std::optional<std::string> facebookAppUrlAndroid;
    std::optional<std::string> instagramAppUrl;
    std::optional<std::string> youTubeAppUrl;
    std::optional<std::string> facebookNormalUrl;
    std::optional<std::string> twitterAppUrl;
    std::optional<std::string> twitterNormalUrl;
    std::optional<std::string> instagramNormalUrl;
    std::optional<std::string> youTubeNormalUrl;

    int levelRequiredForLoginToFacebookView = 0;
    int levelRequiredForSharingLevelCompleted = 0;
    int minimumStarsRequiredToShowSubsequentSharePrompt = 0;

    std::optional<player_state::ItemPackage> facebookRewards;
    std::optional<player_state::ItemPackage> twitterRewards;
    std::optional<player_state::ItemPackage> instagramRewards;
    std::optional<player_state::ItemPackage> youTubeRewards;

    /// The level from which the follow-us button shows.
    int requiredLevel = 0;
};

} // namespace fizzmere::accounts
