/*
 * Collects difficulty rules and asks them in turn until one calls the level hard; with none
 * registered, no level is.
 */
#include "level/data/LevelDifficultyModifiers.h"

#include <algorithm>

namespace fizzmere::level {

void LevelDifficultyModifiersRegistry::Register(Ref<ILevelDifficultyModifier> modifier)
{
    // Registering a modifier again leaves the list unchanged.
    if (std::ranges::find(difficultyModifiers, modifier) == difficultyModifiers.end())
        difficultyModifiers.push_back(std::move(modifier));
}

bool LevelDifficultyModifiersRegistry::IsLevelHard(const LevelProxy& level) const
{
    return std::ranges::any_of(difficultyModifiers, [&](const auto& modifier) { return modifier->IsLevelHard(level); });
}

} // namespace fizzmere::level
