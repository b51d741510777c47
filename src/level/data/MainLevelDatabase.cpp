/*
 * Looks up the main map's levels and forwards stored results, saving and gate progress to the
 * MainProgressionManager singleton. Those forwarded calls need CreateInstance to have run, while
 * level lookup and asset looping use only the database itself.
 */
#include "level/data/MainLevelDatabase.h"

#include "core/types/TypeBuilder.h"
#include "level/data/MainProgressionManager.h"

namespace fizzmere::level {

void MainLevelDatabase::Describe(TypeBuilder<MainLevelDatabase>& type)
{
    type.Name("Fizzmere.MainLevelDatabase")
        .Base<LevelDatabase>()
        .Field("weekOneMaxAvailableHumanLevel", &MainLevelDatabase::weekOneMaxAvailableHumanLevel)
        .Field("maxSupportedHumanLevel", &MainLevelDatabase::maxSupportedHumanLevel);
}

LevelProxy MainLevelDatabase::GetLevel(int index) const
{
    // Only negative indices, such as NO_LEVEL, are turned away here; there is no upper check.
    return index < 0 ? LevelProxy::Invalid : LevelProxy(*this, {index});
}

std::string MainLevelDatabase::GetPersistedKey(const LevelProxy& level) const
{
    return MainProgressionManager::Instance()->GetPersistedKey(level);
}

LevelAccomplishment* MainLevelDatabase::GetLevelData(bool createIfNotExisting, const LevelProxy& level)
{
    return MainProgressionManager::Instance()->GetLevelData(createIfNotExisting, level);
}

void MainLevelDatabase::RemoveLevelData(const LevelProxy& level)
{
    MainProgressionManager::Instance()->RemoveLevelData(level);
}

void MainLevelDatabase::Save()
{
    MainProgressionManager::Instance()->Save();
}

double MainLevelDatabase::GetGateProgress(const LevelProxy& level) const
{
    return MainProgressionManager::Instance()->GetGateProgress(level);
}

int MainLevelDatabase::GetLoopedAssetIndex(int index) const
{
    // With a loop from 10 to 20, index 25 becomes 10 + 15 % 10 = 15. Equal bounds mean no loop,
    // and without that test they would divide by zero.
    if (index > loopingEndIndex && loopingEndIndex != loopingStartIndex)
        index = loopingStartIndex + (index - loopingStartIndex) % (loopingEndIndex - loopingStartIndex);
    return index + gatesQuant;
}

} // namespace fizzmere::level
