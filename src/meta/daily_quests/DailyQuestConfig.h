#pragma once

#include "player_state/inventory/ItemAmount.h"

#include <optional>
#include <string>
#include <vector>

// The daily quest's configuration: its days and their rewards.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::meta {

/// One day of a challenge.
struct DailyQuestInfo
{
    /// Also the location of the reward's grant.
    std::string title;
    /// An older form of the reward that the game no longer reads; `rewards` holds what the quest gives.
    std::optional<player_state::ItemPackage> reward;
    /// What the quest gives; also decides how its node looks on the path.
    std::vector<player_state::ItemAmount> rewards;
};

/// The configuration section "DailyQuestConfig".
struct DailyQuestConfig
{
    static void RegisterTypes(TypeModule& module);

    /// "InUse": the feature runs at all.
    bool inUse = false;
    /// A level number as the player sees it.
    int levelRequiredForDailyQuests = 0;
    /// Carried, but not read: the skips cost what their shop items cost.
    int dailyQuestSkipPrice = 0;
    /// "DailyQuests": one per day, in order; their count is the length of a challenge.
    std::vector<DailyQuestInfo> quests;
    /// The reminder before the end is scheduled only while at most this many days are left.
    int daysToEndNotification = 0;
    /// How many first quests the unlock popup grants for free; 0 for none.
    int headStartAmountInDays = 0;
};

} // namespace fizzmere::meta
