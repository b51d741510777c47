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
    const auto groups = level::LevelProxy(*this, {0}).CreateChildProxy(0).LevelCollection();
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
    const auto tier = GetDifficultyTierLevelProxy(difficultyTier).LevelCollection();
    const int groups = tier ? tier->NumberOfAvailableLevels() : 0;
    if (groups == 0)
        return levelGroup;
    // The counter only grows, but a stored one may be anything.
    const int folded = levelGroup % groups;
    return folded < 0 ? folded + groups : folded;
}

} // namespace fizzmere::map
