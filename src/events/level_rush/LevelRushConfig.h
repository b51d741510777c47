#pragma once

#include "player_state/inventory/ItemAmount.h"

namespace fizzmere::events {

/// The configuration section "LevelRushConfig".
struct LevelRushConfig
{
    /// What one present of a rush holds.
    struct Reward
    {
        /// Counted from the level at which the rush started.
        int levelIndex = 0;
        std::vector<player_state::ItemAmount> items;
    };
};

} // namespace fizzmere::events
