/*
 * Answers what the map asks of a dot by comparing its level index with the hunt's farthest
 * completed level. Nothing about progress is stored in the dot.
 */
#include "events/treasure_hunt/TreasureHuntMapDot.h"

#include "core/types/TypeBuilder.h"
#include "events/treasure_hunt/TreasureHuntManager.h"

namespace fizzmere::events {

namespace {

int FarthestCompleted()
{
    const auto manager = TreasureHuntMapDot::Manager();
    // Without a manager, -1 means that nothing is won yet.
    return manager ? manager->FarthestCompletedLevel() : -1;
}

} // namespace

void TreasureHuntMapDot::Describe(TypeBuilder<TreasureHuntMapDot>& type)
{
    type.Name("TreasureHuntMapDot").Base<map::MapDotBase>();
}

Ref<TreasureHuntManager> TreasureHuntMapDot::Manager()
{
    return liveops::FeatureManager::Instance() ? liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>()
                                               : nullptr;
}

level::LevelProxy TreasureHuntMapDot::LevelProxy() const
{
    const auto manager = Manager();
    return manager ? manager->GetLevel(levelId) : level::LevelProxy::Invalid;
}

bool TreasureHuntMapDot::IsUnlocked() const
{
    // With farthest completed 3, dots 0 to 4 are unlocked and 0 to 3 completed. With -1, dot 0
    // alone is unlocked.
    return FarthestCompleted() + 1 >= levelId;
}

bool TreasureHuntMapDot::IsCompleted() const
{
    return FarthestCompleted() >= levelId;
}

void TreasureHuntMapDot::SetLevelId(int value)
{
    levelId = value;
    UpdateUI();
}

} // namespace fizzmere::events
