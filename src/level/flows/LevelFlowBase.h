#pragma once

#include "level/data/LevelProxy.h"
#include "level/flows/Flow.h"
#include "player_state/inventory/InventoryItem.h"

// The base of the flows that play one level, and what the level-start popup closes with.

namespace fizzmere::level {

/// A pre-game booster that was chosen for a level.
struct SelectedBooster
{
    player_state::InventoryItem id;

    /// Granted by a feature, and not taken from the inventory.
    bool isFree = false;

    bool operator==(const SelectedBooster&) const = default;
};

/// What the level-start popup closes with.
struct LevelStartResult
{
    bool wantToPlay = false;
    std::vector<SelectedBooster> selectedBoosters;
};

/// A flow that plays one level.
class LevelFlowBase : public Flow
{
public:
    /// The words by which the maps and analytics tell what kind of level was played.
    static constexpr char LEVEL_TYPE_NORMAL[] = "normal";
    static constexpr char LEVEL_TYPE_DAILY_QUEST[] = "daily-quest";
    static constexpr char LEVEL_TYPE_GATE[] = "gate";
    static constexpr char LEVEL_TYPE_TOURNAMENT[] = "tournament";
    static constexpr char LEVEL_TYPE_SOCIAL_CHALLENGE[] = "social-challenge";
    static constexpr char LEVEL_TYPE_TREASURE_HUNT[] = "treasure-hunt";
    static constexpr char LEVEL_TYPE_ONE_LIFE_CHALLENGE[] = "one-life-challenge";

protected:
    explicit LevelFlowBase(LevelProxy levelToPlay) : levelToPlay(std::move(levelToPlay)) {}

    LevelProxy levelToPlay;
};

} // namespace fizzmere::level
