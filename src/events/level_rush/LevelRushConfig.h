#pragma once

#include "liveops/features/FeatureData.h"
#include "player_state/inventory/ItemAmount.h"

#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::events {

/// The configuration section "LevelRushConfig".
struct LevelRushConfig
{
    /// What one present of a rush holds.
    struct Reward
    {
        bool operator==(const Reward&) const = default;

        /// Counted from the level at which the rush started.
        int levelIndex = 0;
        std::vector<player_state::ItemAmount> items;
    };

    static void RegisterTypes(TypeModule& module);

    /// "Enabled": every popup of the rush checks it first.
    bool featureEnabled = false;
    /// The farthest unlocked level number that a scheduled rush needs; local rushes ignore it.
    int levelRequired = 0;
    /// "MaxPlayTimeDuration": seconds of a local rush. Scheduled rushes last as their schedule says.
    int maxPlayTimeDurationLocal = 0;
    bool useTriggerLevels = false;
    /// Level numbers whose unlocking starts a local rush.
    std::vector<int> triggerLevels;
    /// "Rewards", shared by every rush and claimed in this order; a reward's position is its index.
    std::vector<Reward> levelRushRewards;
    liveops::FeatureNotificationSettings featureNotificationSettings;
};

} // namespace fizzmere::events
