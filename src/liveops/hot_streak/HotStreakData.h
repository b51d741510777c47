#pragma once

#include "liveops/features/FeatureData.h"
#include "liveops/features/FeatureInstanceData.h"
#include "player_state/inventory/ItemAmount.h"

#include <optional>
#include <string>
#include <vector>

// The hot streak's configuration, tiers and saved state.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops::hot_streak {

/// The two kinds of bonus that a streak can give.
namespace HotStreakType {

inline constexpr std::string_view Boosters = "Boosters";
inline constexpr std::string_view ExtraMoves = "ExtraMoves";

} // namespace HotStreakType

/// What a streak of at least `requiredWins` gives at each level start.
struct HotStreakTier
{
    int requiredWins = 0;
    /// For the kind "Boosters": free pre-game boosters, one per unit.
    std::vector<player_state::ItemAmount> bonuses;
    /// For the kind "ExtraMoves": moves that save the player once from running out.
    int lifeSaverExtraMoves = 0;
};

/// The section "HotStreakConfig". The tiers, kind and duration are those of the local streak; a scheduled one brings
/// its own.
struct HotStreakConfig
{
    /// The kill switch: off, no streak counts, also a running one.
    bool featureEnabled = false;
    /// Farthest unlocked level, by its human number, from which a scheduled streak starts.
    int levelRequiredGlobal = 0;
    /// The same for the one local streak that every player gets.
    int levelRequiredLocal = 0;
    /// Seconds.
    int maxPlayTimeDurationLocal = 0;
    std::optional<std::string> hotStreakType;
    std::vector<HotStreakTier> tiers;
    std::optional<FeatureNotificationSettings> featureNotificationSettings;
};

/// The backend's "meta" of a scheduled streak.
class HotStreakMetaData : public FeatureMetaData
{
public:
    std::optional<std::string> hotStreakType;
    std::vector<HotStreakTier> tiers;
};

class HotStreakInstanceCustomData : public FeatureInstanceCustomData
{
public:
    /// Wins in a row.
    int progress = 0;
};

class HotStreakTypeCustomData : public FeatureTypeCustomData
{
public:
    /// Travels with the player, so that the local streak runs once in a player's life.
    bool hasEverStartedLocalFeature = false;
};

void RegisterHotStreakDataTypes(TypeModule& module);

} // namespace fizzmere::liveops::hot_streak
