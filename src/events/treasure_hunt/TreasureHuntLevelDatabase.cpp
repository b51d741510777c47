/*
 * Answers questions about the hunt's levels from one progress number held by the manager, instead
 * of from a record for each level. Saving is passed on to the manager as well, and both paths cope
 * with its absence.
 */
#include "events/treasure_hunt/TreasureHuntLevelDatabase.h"

#include "core/Checked.h"
#include "core/types/TypeBuilder.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "level/data/LevelStub.h"

namespace fizzmere::events {

using level::LevelAccomplishment;
using level::LevelProxy;

namespace {

Ref<TreasureHuntManager> Manager()
{
    // Null when there is no feature manager yet, so callers must check the result.
    return liveops::FeatureManager::Instance() ? liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>()
                                               : nullptr;
}

} // namespace

void TreasureHuntLevelDatabase::Describe(TypeBuilder<TreasureHuntLevelDatabase>& type)
{
    type.Name("Fizzmere.TreasureHuntLevelDatabase")
        .Base<level::LevelDatabase>()
        .Json("mapIdentifier", &TreasureHuntLevelDatabase::mapIdentifier);
}

LevelProxy TreasureHuntLevelDatabase::GetLevel(int levelDotIndex) const
{
    // Fixed to tier 0 and group 0; the manager's GetLevel passes the player's own tier and group.
    return GetLevel(0, 0, levelDotIndex);
}

map::MapIdentifier TreasureHuntLevelDatabase::GetMapAndLevelsIdentifier() const
{
    return mapIdentifier.empty() ? map::MapIdentifier::TreasureHunt : map::MapIdentifier(mapIdentifier);
}

void TreasureHuntLevelDatabase::Save()
{
    if (const auto manager = Manager())
        manager->Save();
}

LevelAccomplishment* TreasureHuntLevelDatabase::GetLevelData(bool, const LevelProxy&)
{
    return nullptr;
}

std::optional<LevelAccomplishment> TreasureHuntLevelDatabase::ReadLevelData(const LevelProxy& level)
{
    const auto manager = Manager();
    LevelAccomplishment result = manager ? manager->Provider()->NewLevelAccomplishment() : LevelAccomplishment{};
    // With progress 2, dots 0, 1 and 2 get one point and dot 3 keeps the fresh result. Progress -1
    // completes none.
    if (manager && manager->FarthestCompletedLevel() >= level.Index())
        result.points = 1;
    return result;
}

} // namespace fizzmere::events
