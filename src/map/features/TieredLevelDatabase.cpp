#include "map/features/TieredLevelDatabase.h"

namespace fizzmere::map {

level::LevelProxy TieredLevelDatabase::GetLevel(int difficultyTier, int levelGroup, int levelDotIndex) const
{
    return GetDifficultyTierLevelProxy(difficultyTier)
        .CreateChildProxy(GetLevelGroupIndex(difficultyTier, levelGroup))
        .CreateChildProxy(levelDotIndex);
}

int TieredLevelDatabase::GetTotalNumberOfLevels() const
{
    // A proxy's collection is the one that holds it: that of a first level is its group.
    const auto groups = level::LevelProxy(*this, {0}).CreateChildProxy(0).CreateChildProxy(0).LevelCollection();
    return groups ? groups->NumberOfAvailableLevels() : 0;
}

level::LevelProxy TieredLevelDatabase::GetDifficultyTierLevelProxy(int tierIndex) const
{
    const int tiers = static_cast<int>(levelStubs.size());
    if (tierIndex >= tiers)
        tierIndex = tiers - 1;
    return level::LevelProxy(*this, {tierIndex});
}

int TieredLevelDatabase::GetLevelGroupIndex(int difficultyTier, int levelGroup) const
{
    // The collection of the tier's first group is the tier's own.
    const auto tier = GetDifficultyTierLevelProxy(difficultyTier).CreateChildProxy(0).LevelCollection();
    const int groups = tier ? tier->NumberOfAvailableLevels() : 0;
    if (groups == 0)
        return levelGroup;
    // The counter only grows, but a stored one may be anything.
    const int folded = levelGroup % groups;
    return folded < 0 ? folded + groups : folded;
}

} // namespace fizzmere::map
