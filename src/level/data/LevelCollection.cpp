/*
 * Looks up level data by index: metadata comes through the level's stub, and an index that fails
 * validation has human number -1.
 */
#include "level/data/LevelCollection.h"

#include "level/data/LevelProxy.h"

namespace fizzmere::level {

Ref<LevelMetaData> ILevelCollection::GetLevelMetaData(int index) const
{
    return At(LevelStubs(), index)->MetaData();
}

int LevelGroupAsset::GetHumanNumber(const LevelProxy& proxy) const
{
    return ValidateLevelIndex(proxy.Index()) ? At(levelStubs, proxy.Index())->humanNumber : -1;
}

} // namespace fizzmere::level
