#pragma once

#include "player_state/inventory/ItemAmount.h"

#include <optional>
#include <vector>

// The configuration of the VIP programme and its daily rewards.

namespace fizzmere::purchases {

/// One day's pay-out of the VIP programme, or its start reward.
struct VipProgramConfigDailyReward
{
    std::vector<player_state::ItemAmount> rewards;
};

/// The section "VipProgramConfig".
struct VipProgramConfig
{
    /// A level number as the player sees it; 0 when the programme is not in use.
    int levelRequiredForVip = 0;

    /// Paid with the first claim after a purchase; none pays nothing.
    std::optional<VipProgramConfigDailyReward> startReward;

    /// Entry i pays the programme's day i + 1, repeated from the start when the list is shorter than the programme.
    /// Empty pays nothing.
    std::vector<VipProgramConfigDailyReward> dailyRewards;
};

} // namespace fizzmere::purchases
