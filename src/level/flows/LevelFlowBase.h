#pragma once

#include "level/data/LevelProxy.h"
#include "level/flows/Flow.h"
#include "player_state/inventory/InventoryItem.h"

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

/// The words by which the maps and analytics tell what kind of level was played.
namespace LevelTypes {
inline constexpr char Normal[] = "normal";
inline constexpr char DailyQuest[] = "daily-quest";
inline constexpr char Gate[] = "gate";
inline constexpr char Tournament[] = "tournament";
inline constexpr char SocialChallenge[] = "social-challenge";
inline constexpr char TreasureHunt[] = "treasure-hunt";
inline constexpr char OneLifeChallenge[] = "one-life-challenge";
} // namespace LevelTypes

/// A flow that plays one level.
class LevelFlowBase : public Flow
{
protected:
    explicit LevelFlowBase(LevelProxy levelToPlay) : levelToPlay(std::move(levelToPlay)) {}

    LevelProxy levelToPlay;
};

} // namespace fizzmere::level
