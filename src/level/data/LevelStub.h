#pragma once

#include "level/data/LevelMetaData.h"

#include <string>
#include <vector>

namespace fizzmere::level {

/// What a collection knows of an entry without loading it.
class LevelStub : public Object
{
public:
    std::string metaClassType;
    std::string metaDataAsJson;
    std::string assetResourcePath;

    /// The number that the player sees.
    int humanNumber = -1;
    int index = -1;
    std::vector<int> starThresholds;

    /// Decoded at the first call. Null for an entry that has none.
    const Ref<LevelMetaData>& MetaData()
    {
        if (!metaData)
            metaData = LevelMetaData::Decode(metaClassType, metaDataAsJson);
        return metaData;
    }

    // TODO(level-database): load and unload the entry's asset.

private:
    Ref<LevelMetaData> metaData;
};

} // namespace fizzmere::level
