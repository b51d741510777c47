#pragma once

#include "level/data/LevelDatabase.h"

namespace fizzmere::map {

/// A database nested three deep: its entries are difficulty tiers, each tier a collection of level groups, and each
/// group the levels of one feature map, one per dot.
class TieredLevelDatabase : public level::LevelDatabase
{
public:
    /// A tier past the last plays the last; a group counter of any size is folded into the tier's groups.
    level::LevelProxy GetLevel(int difficultyTier, int levelGroup, int levelDotIndex) const;
    using level::LevelDatabase::GetLevel;

    /// The levels of the first group of the first tier; 0 without one.
    int GetTotalNumberOfLevels() const;

protected:
    level::LevelProxy GetDifficultyTierLevelProxy(int tierIndex) const;
    int GetLevelGroupIndex(int difficultyTier, int levelGroup) const;
};

} // namespace fizzmere::map
