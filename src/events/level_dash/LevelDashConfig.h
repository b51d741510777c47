#pragma once

#include "liveops/features/FeatureData.h"
#include "player_state/inventory/ItemAmount.h"

namespace fizzmere::events {

/// The configuration section "LevelDashConfig". Absent keys keep these values.
struct LevelDashConfig
{
    /// What one rank of a dash wins.
    struct Reward
    {
        /// 1 is the first.
        int rank = -1;
        std::vector<player_state::ItemAmount> items;
    };

    bool featureEnabled = false;

    /// The farthest completed level, as the player counts, needed for a join.
    int levelRequired = 0;

    /// How many levels must still lie ahead for a join.
    int minimumRequiredLevels = 0;

    /// Its length is how many ranks win.
    std::vector<Reward> rewards;
    std::optional<liveops::FeatureNotificationSettings> featureNotificationSettings;
};

} // namespace fizzmere::events
