/*
 * Defines the data of a level release and how the feature manager handles it: the JSON names, the
 * upgrade of older metadata, and the merge of the device's state with the cloud's. Metadata
 * arrives as a table, is brought up one version at a time to version 3, and is then read into a
 * typed object that insists on its level number. The highest number seen lives apart from the
 * instance, in the type's state, so removing a release does not touch it.
 */
#include "liveops/level_release/LevelReleaseFeatureHandler.h"

#include "core/Checked.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "level/data/LevelDatabase.h"
#include "level/data/LevelDatabaseCollection.h"
#include "liveops/features/IFeatureManager.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonSerializer.h"

#include <fmt/format.h>

namespace fizzmere::liveops {

namespace {

constexpr std::string_view MaxAvailableHumanNumberKey = "maxAvailableHumanNumber";
constexpr std::string_view MaxAvailableLevelKey = "maxAvailableLevel";

} // namespace

void LevelReleaseFeatureHandler::RegisterTypes(TypeModule& module)
{
    module.Add<LevelReleaseFeatureMetaData>("VelmoraModules.LevelRelease.LevelReleaseFeatureMetaData")
        .Base<FeatureMetaData>()
        .Implements<runtime::IJsonSerializationCallback>()
        .Property("MaxAvailableHumanNumber", &LevelReleaseFeatureMetaData::MaxAvailableHumanNumber,
                  &LevelReleaseFeatureMetaData::SetMaxAvailableHumanNumber,
                  JsonSerializable{std::string(MaxAvailableHumanNumberKey)});
    module.Add<LevelReleaseTypeCustomData>("VelmoraModules.LevelRelease.LevelReleaseTypeCustomData")
        .Base<FeatureTypeCustomData>()
        .Json("hln", &LevelReleaseTypeCustomData::lastKnownMaxAvailableHumanLevelNumber);
    module.AddInterface<ILevelReleaseFeatureHandler, IFeatureTypeHandler>(
        "VelmoraModules.LevelRelease.ILevelReleaseFeatureHandler");
    module.Add<LevelReleaseFeatureHandler>("VelmoraModules.LevelRelease.LevelReleaseFeatureHandler")
        .Implements<ILevelReleaseFeatureHandler>();
}

void LevelReleaseFeatureMetaData::SetMaxAvailableHumanNumber(int value)
{
    maxAvailableHumanNumber = value;
    // The flag tells a number of 0 in the table from no number at all, since the member also
    // starts at 0.
    hasMaxAvailableHumanNumber = true;
}

void LevelReleaseFeatureMetaData::PostDeserialize()
{
    if (!hasMaxAvailableHumanNumber)
        throw runtime::JsonException(
            fmt::format("The level release's metadata has no \"{}\"", MaxAvailableHumanNumberKey));
}

LevelReleaseFeatureHandler::LevelReleaseFeatureHandler(Ref<level::ILevelDatabaseGetter> levelDatabaseGetter,
                                                       Weak<IFeatureManager> featureManager)
    : levelDatabaseGetter(std::move(levelDatabaseGetter)), featureManager(std::move(featureManager))
{}

void LevelReleaseFeatureHandler::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>&)
{
    // The instance passed in is not needed, since this type allows only one at a time. A manager
    // that is already gone leaves nothing to end.
    const Ref<IFeatureManager> manager = featureManager.Lock();
    if (manager && manager->HasActiveFeature(this))
        manager->DeactivateFeature(this);
}

Ref<JsonMap> LevelReleaseFeatureHandler::UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion)
{
    // Accepts only the single steps 0 to 1, 1 to 2 and 2 to 3; a jump such as 1 to 3 throws.
    if (toVersion != fromVersion + 1 || fromVersion < 0 || fromVersion > 2)
        throw Error(
            ErrorKind::NotSupported,
            fmt::format("The level release cannot upgrade its metadata from version {} to {}", fromVersion, toVersion));
    // The first two steps hand back the same table unchanged.
    if (fromVersion < 2)
        return metaData;

    // If the level at index 41 has human number 40, a "maxAvailableLevel" of 41 becomes a new
    // table holding only "maxAvailableHumanNumber" 40. Other entries are not carried over, and a
    // value that reads as empty counts as index 0.
    if (const Any* level = metaData->Find(MaxAvailableLevelKey); level && !level->IsNone())
    {
        const std::optional<int> index = runtime::JsonSerializer::HashtableToObject<int>(*level);
        return JsonMap::Of({{std::string(MaxAvailableHumanNumberKey), Any(HumanNumberOfLevelAt(index.value_or(0)))}});
    }
    // A table without the old key passes as it is if it already has the new one; with neither, the
    // upgrade throws.
    if (metaData->Contains(MaxAvailableHumanNumberKey))
        return metaData;
    throw Error(ErrorKind::InvalidOperation, "Current meta data did not contain expected data");
}

int LevelReleaseFeatureHandler::HumanNumberOfLevelAt(int index) const
{
    const Ref<level::LevelDatabase> levels = Cast<level::LevelDatabase>(levelDatabaseGetter->Get());
    // The number comes from the level's stub and is not computed from the index, so the result
    // depends on the main database in use at the time of the upgrade.
    return At(levels->LevelStubs(), index)->humanNumber;
}

Ref<FeatureInstanceCustomData> LevelReleaseFeatureHandler::NewFeatureInstanceCustomData(const Ref<FeatureData>&)
{
    return New<FeatureInstanceCustomData>();
}

Ref<LevelReleaseTypeCustomData> LevelReleaseFeatureHandler::NewFeatureTypeCustomData()
{
    return New<LevelReleaseTypeCustomData>();
}

void LevelReleaseFeatureHandler::MergeFeatureTypeState(const Ref<LevelReleaseTypeCustomData>& toMerge,
                                                       const Ref<LevelReleaseTypeCustomData>& current,
                                                       const Ref<LevelReleaseTypeCustomData>& cloud)
{
    // With 80 on the device and 95 in the cloud the result is 95, whichever side holds the larger,
    // so a merge cannot take released levels back.
    toMerge->lastKnownMaxAvailableHumanLevelNumber =
        std::max(current->lastKnownMaxAvailableHumanLevelNumber, cloud->lastKnownMaxAvailableHumanLevelNumber);
}

} // namespace fizzmere::liveops
