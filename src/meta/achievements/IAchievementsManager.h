#pragma once

#include "core/object/Event.h"
#include "core/object/Ref.h"
#include "player_state/inventory/ItemAmount.h"

#include <optional>
#include <string>
#include <vector>

// What the game sees of the achievements: their progress, completion and claims.

namespace fizzmere::board {
struct GameEvent;
}

namespace fizzmere::meta {

class AchievementAsset;

/// What an achievement gives once it is claimed.
struct AchievementReward
{
    std::optional<std::string> id;
    std::vector<player_state::ItemAmount> rewards;
};

/// The player's achievements: their progress, completion and claims.
class IAchievementsManager : public virtual Object
{
public:
    Event<const Ref<AchievementAsset>&> OnAchievementCompleted;

    /// Saves at once.
    virtual void ClaimAchievement(const AchievementAsset& achievement) = 0;

    /// Only open achievements of the tag lose their progress.
    virtual void ClearProgressForAchievementsWithTag(const std::string& tag) = 0;

    /// Never above the threshold.
    virtual int GetAchievementProgress(const AchievementAsset& achievement) const = 0;
    virtual std::vector<Ref<AchievementAsset>> GetAllAchievements() const = 0;
    virtual int GetLevelRequiredForNotification() const = 0;

    /// An empty list of rewards when the configuration names none.
    virtual AchievementReward GetRewardForAchievement(const AchievementAsset& achievement) const = 0;
    virtual int GetTotalUnclaimedAchievements() const = 0;
    virtual void HandleGameEvent(const board::GameEvent& event) = 0;
    virtual bool IsAchievementClaimed(const AchievementAsset& achievement) const = 0;
    virtual bool IsAchievementCompleted(const AchievementAsset& achievement) const = 0;
};

} // namespace fizzmere::meta
