#pragma once

#include "liveops/features/FeatureData.h"
#include "player_state/inventory/ItemAmount.h"

#include <optional>

namespace fizzmere::events {

/// The configuration section "StarTournamentConfig". Absent keys keep these values.
struct StarTournamentConfig
{
    /// What one rank of a tournament wins; a rank without one wins nothing.
    struct Reward
    {
        /// 1 is the first.
        int rank = -1;
        std::vector<player_state::ItemAmount> items;
    };

    bool featureEnabled = false;

    /// The farthest unlocked level, as the player counts, needed for a join.
    int levelRequired = 0;

    /// Its length is how many ranks the leaderboard marks as winning.
    std::vector<Reward> rewards;
    std::optional<liveops::FeatureNotificationSettings> featureNotificationSettings;
};

} // namespace fizzmere::events
