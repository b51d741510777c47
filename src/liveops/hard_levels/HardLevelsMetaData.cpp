/*
 * Maps the metadata's JSON keys to setters and rejects metadata that lacks a key. Each setter
 * stores its value and raises a matching flag, and PostDeserialize checks the flags once reading
 * is done. The range takes a detour through ReadRange, whose optional ends are checked before they
 * become a HardLevelRange.
 */
#include "liveops/hard_levels/HardLevelsMetaData.h"

#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonException.h"

#include <fmt/format.h>

namespace fizzmere::liveops::hard_levels {

void HardLevelsMetaData::RegisterTypes(TypeModule& module)
{
    module.Add<ReadRange>("VelmoraModules.HardLevels.HardLevelsMetaData.HardLevelRange")
        .Json("FromHumanNumber", &ReadRange::fromHumanNumber)
        .Json("ToHumanNumber", &ReadRange::toHumanNumber);
    module.Add<HardLevelsMetaData>("VelmoraModules.HardLevels.HardLevelsMetaData")
        .Base<FeatureMetaData>()
        .Implements<runtime::IJsonSerializationCallback>()
        .Property("LevelDatabaseContext", &HardLevelsMetaData::LevelDatabaseContext,
                  &HardLevelsMetaData::SetLevelDatabaseContext, JsonSerializable{"LevelDatabaseContext"})
        .Property("LevelRange", &HardLevelsMetaData::ReadLevelRange, &HardLevelsMetaData::SetReadLevelRange,
                  JsonSerializable{"LevelRange"})
        .Property("ShowInfoViews", &HardLevelsMetaData::ShowInfoViews, &HardLevelsMetaData::SetShowInfoViews,
                  JsonSerializable{"ShowInfoViews"});
}

void HardLevelsMetaData::SetLevelDatabaseContext(std::string value)
{
    levelDatabaseContext = std::move(value);
    // The flag records presence separately from the value, so an empty string that was really
    // given still counts as given.
    hasLevelDatabaseContext = true;
}

void HardLevelsMetaData::SetLevelRange(HardLevelRange value)
{
    levelRange = value;
    hasLevelRange = true;
}

void HardLevelsMetaData::SetReadLevelRange(ReadRange value)
{
    // The test is for presence, not for a nonzero value: 0 to 5 is accepted, while a range with
    // only one end throws.
    if (!value.fromHumanNumber || !value.toHumanNumber)
        throw runtime::JsonException("The hard levels' \"LevelRange\" needs \"FromHumanNumber\" and \"ToHumanNumber\"");
    SetLevelRange({*value.fromHumanNumber, *value.toHumanNumber});
}

void HardLevelsMetaData::SetShowInfoViews(bool value)
{
    showInfoViews = value;
    // False is both the default and a valid setting, so only this flag shows that the key was
    // there.
    hasShowInfoViews = true;
}

void HardLevelsMetaData::PostDeserialize()
{
    // The keys are checked in this order and the first missing one is reported: without a range
    // and without ShowInfoViews, the error names LevelRange.
    for (const auto& [has, key] :
         {std::pair{hasLevelDatabaseContext, "LevelDatabaseContext"}, std::pair{hasLevelRange, "LevelRange"},
          std::pair{hasShowInfoViews, "ShowInfoViews"}})
        if (!has)
            throw runtime::JsonException(fmt::format("The hard levels' metadata has no \"{}\"", key));
}

} // namespace fizzmere::liveops::hard_levels
