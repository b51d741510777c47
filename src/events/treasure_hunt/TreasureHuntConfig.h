#pragma once

#include "liveops/features/FeatureData.h"
#include "player_state/inventory/ItemAmount.h"

#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::events {

/// The configuration section "TreasureHuntConfig".
struct TreasureHuntConfig
{
    static void RegisterTypes(TypeModule& module);

    /// The farthest unlocked level number on the main map that a hunt needs to start.
    int levelRequired = 0;
    /// "Enabled".
    bool featureEnabled = false;
    /// The chest's contents.
    std::vector<player_state::ItemAmount> rewards;
    std::optional<liveops::FeatureNotificationSettings> featureNotificationSettings;
};

} // namespace fizzmere::events
