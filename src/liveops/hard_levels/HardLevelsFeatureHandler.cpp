/*
 * Registers the feature's types, brings stored metadata up to the current layout and supplies the
 * state kept for each instance. UpgradeMetaData picks one private helper per version step, and the
 * last step needs the main map's level database to turn level positions into human numbers. The
 * merged state is a single flag, which the reached and reminder popups read to decide which of
 * them may show.
 */
#include "liveops/hard_levels/HardLevelsFeatureHandler.h"

#include "core/Checked.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "level/data/LevelDatabase.h"
#include "level/data/LevelDatabaseCollection.h"

#include <fmt/format.h>

namespace fizzmere::liveops::hard_levels {

void HardLevelsFeatureHandler::RegisterTypes(TypeModule& module)
{
    HardLevelsMetaData::RegisterTypes(module);
    module.Add<HardLevelsInstanceCustomData>("VelmoraModules.HardLevels.HardLevelsInstanceCustomData")
        .Base<FeatureInstanceCustomData>()
        .Json("ShowedStartedPopup", &HardLevelsInstanceCustomData::showedStartedPopup);
    module.AddInterface<IHardLevelsFeatureTypeHandler, IFeatureTypeHandler>(
        "VelmoraModules.HardLevels.IHardLevelsFeatureTypeHandler");
    module.Add<HardLevelsFeatureHandler>("VelmoraModules.HardLevels.HardLevelsFeatureHandler")
        .Implements<IHardLevelsFeatureTypeHandler>()
        .Attributes(MainMapFeatureAttribute{});
}

HardLevelsFeatureHandler::HardLevelsFeatureHandler(Ref<level::ILevelDatabaseGetter> mainLevels)
    : mainLevels(std::move(mainLevels))
{}

void HardLevelsFeatureHandler::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    // Unix time 1 is one second into 1970, so the end lies far in the past for a check against the
    // present.
    if (const Ref<FeatureData> feature = instance->GetFeatureData())
        feature->SetEndUnixTime(1);
}

Ref<JsonMap> HardLevelsFeatureHandler::UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion)
{
    // Only single steps are accepted: 1 to 2 passes, while 1 to 3, 2 to 2 and 3 to 2 all end in
    // the error below. A caller with older metadata has to feed each result into the next step.
    if (toVersion == fromVersion + 1)
    {
        switch (fromVersion)
        {
        // Nothing changes between versions 0 and 1, so the caller gets back the same object, not a
        // copy.
        case 0: return metaData;
        case 1: return UpgradeToSingleRange(metaData);
        case 2: return UpgradeToHumanNumbers(metaData);
        default: break;
        }
    }
    throw Error(
        ErrorKind::NotSupported,
        fmt::format("The hard levels cannot upgrade their metadata from version {} to {}", fromVersion, toVersion));
}

Ref<JsonMap> HardLevelsFeatureHandler::UpgradeToSingleRange(const Ref<JsonMap>& metaData)
{
    if (const Ref<JsonList> ranges = metaData->GetList("levelRanges"))
    {
        // Only the first range is kept: a list with 10 to 19 and 30 to 39 becomes the single range
        // 10 to 19. The emptiness test comes first, so entry 0 is requested only when there is
        // one.
        const Ref<JsonMap> first = ranges->IsEmpty() ? nullptr : ranges->GetMap(0);
        if (!first)
            throw Error(ErrorKind::InvalidOperation, "Current meta data did not contain expected data");
        return JsonMap::Of({{"LevelDatabaseContext", metaData->Get("levelDatabaseContext")},
                            {"ShowInfoViews", metaData->Get("showInfoViews")},
                            {"LevelRange", JsonMap::Of({{"IndexFrom", first->GetInt("indexFrom")},
                                                        {"IndexTo", first->GetInt("indexTo")}})}});
    }
    // Metadata that has no list but already holds a single range passes through untouched. The old
    // keys start in lower case and the new ones in upper case, so the two layouts can be told
    // apart.
    if (metaData->Contains("LevelRange"))
        return metaData;
    throw Error(ErrorKind::InvalidOperation, "Current meta data did not contain expected data");
}

Ref<JsonMap> HardLevelsFeatureHandler::UpgradeToHumanNumbers(const Ref<JsonMap>& metaData) const
{
    const Ref<JsonMap> range = metaData->GetMap("LevelRange");
    // Both ends are checked before either is looked up, so incomplete metadata fails here with a
    // clear error.
    if (!range || !range->Contains("IndexFrom") || !range->Contains("IndexTo"))
        throw Error(ErrorKind::InvalidOperation, "Current meta data did not contain expected data");
    return JsonMap::Of(
        {{"LevelDatabaseContext", metaData->Get("LevelDatabaseContext")},
         {"ShowInfoViews", metaData->Get("ShowInfoViews")},
         {"LevelRange", JsonMap::Of({{"FromHumanNumber", HumanNumberOfLevelAt(range->GetInt("IndexFrom"))},
                                     {"ToHumanNumber", HumanNumberOfLevelAt(range->GetInt("IndexTo"))}})}});
}

int HardLevelsFeatureHandler::HumanNumberOfLevelAt(int index) const
{
    const Ref<level::LevelDatabase> levels = Cast<level::LevelDatabase>(mainLevels->Get());
    // The number is read from the level's stub, not computed from the index, so it holds even
    // where numbers and positions don't run in step.
    return At(levels->LevelStubs(), index)->humanNumber;
}

Ref<HardLevelsInstanceCustomData> HardLevelsFeatureHandler::NewFeatureInstanceCustomData(const Ref<FeatureData>&)
{
    return New<HardLevelsInstanceCustomData>();
}

Ref<FeatureTypeCustomData> HardLevelsFeatureHandler::NewFeatureTypeCustomData()
{
    return New<FeatureTypeCustomData>();
}

void HardLevelsFeatureHandler::MergeFeatureInstanceStates(const Ref<HardLevelsInstanceCustomData>& toMerge,
                                                          const Ref<HardLevelsInstanceCustomData>& current,
                                                          const Ref<HardLevelsInstanceCustomData>& cloud)
{
    // The flag can only be gained in a merge: false here and true in the cloud gives true, so a
    // started popup seen on one side isn't offered again.
    toMerge->showedStartedPopup = current->showedStartedPopup || cloud->showedStartedPopup;
}

} // namespace fizzmere::liveops::hard_levels
