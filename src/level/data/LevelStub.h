#pragma once

#include "level/data/LevelCollectionEntry.h"
#include "level/data/LevelMetaData.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class AssetBundle;
}

namespace fizzmere::level {

class ILevelCollection;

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

    /// Decoded at the first call, also when there is none to decode. Null for an entry that has none.
    const Ref<LevelMetaData>& MetaData()
    {
        if (!metaData)
            metaData = LevelMetaData::Decode(metaClassType, metaDataAsJson);
        return *metaData;
    }

    /// The name of the entry's file, without its extension.
    std::string AssetName() const;

    /// From the collection's bundle or, if it has none, from the resources. Does nothing when the asset is loaded.
    void Load(const ILevelCollection& collection);
    void Unload();

    /// Throws when nothing is loaded.
    const Ref<LevelCollectionEntry>& GetLevelAsset() const;

    /// Also when another stub has loaded the same path.
    bool IsLoaded() const;

    static void UnloadAllLevels();

private:
    Ref<LevelCollectionEntry> LoadAssetFromResources() const;
    Ref<LevelCollectionEntry> LoadAssetFromBundle(const Ref<AssetBundle>& bundle) const;

    Ref<LevelCollectionEntry> loadedLevelAsset;
    std::optional<Ref<LevelMetaData>> metaData;
};

} // namespace fizzmere::level
