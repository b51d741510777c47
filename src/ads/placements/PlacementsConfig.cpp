/*
 * Fills the ad placement records from the JSON section "Placements" and answers lookups on them.
 * RegisterPlacementTypes ties each JSON key to a member, and a category passes through
 * ReadCategory on its way in and WriteCategory on its way out. Find and FindCategory then walk one
 * shared table, bindings, by placement or by runnable id. Limits are read through methods that
 * turn "no limit" into the largest int.
 */
#include "ads/placements/PlacementsConfig.h"

#include "core/json/JsonText.h"
#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/json/JsonException.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fizzmere::ads {

namespace {

struct Binding
{
    PlacementIdentifier placement;
    std::optional<PlacementConfigData> PlacementsConfig::* record;
};

// FindCategory searches in this order, so it decides which record wins when two of them list the
// same runnable. A new placement needs a row here as well as its JSON key in
// RegisterPlacementTypes; without the row neither lookup sees it.
constexpr Binding bindings[]{{Placements::PreAnimateAvatar, &PlacementsConfig::preAnimateAvatar},
                             {Placements::PostAnimateAvatar, &PlacementsConfig::postAnimateAvatar},
                             {Placements::SessionStart, &PlacementsConfig::sessionStart},
                             {Placements::MapIdle, &PlacementsConfig::mapIdle}};

// Widens the three number types tested here to double, so that ReadCategory has one type to
// compare. Text gives nullopt.
std::optional<double> NumberIn(const Any& value)
{
    if (const auto* number = value.TryGet<double>())
        return *number;
    if (const auto* number = value.TryGet<std::int64_t>())
        return static_cast<double>(*number);
    if (const auto* number = value.TryGet<std::int32_t>())
        return *number;
    return std::nullopt;
}

/// A category is a number that names one, its fraction cut off, or a name. Anything else is a configuration that
/// cannot be read at all.
PlacementCategory ReadCategory(const Any& value)
{
    constexpr std::pair<std::string_view, PlacementCategory> categories[]{
        {"Monetization", PlacementCategory::Monetization}, {"Default", PlacementCategory::Default}};
    const std::optional<double> number = NumberIn(value);
    for (const auto& [name, category] : categories)
    {
        // Is runs first, so Get is asked for a string only when the value holds one. The match is
        // case-sensitive.
        const bool named = value.Is<std::string>() && value.Get<std::string>() == name;
        // 1.9 is compared as 1, and -0.5 as -0, which equals 0. A number that fits no row ends at
        // the throw below.
        if (named || (number && std::trunc(*number) == static_cast<double>(category)))
            return category;
    }
    throw runtime::JsonException("No PlacementCategory is " + WriteJson(value));
}

template <class Record>
Any WriteCategory(const Record& record)
{
    // NumberIn reads int32, so a category written here can be read back by SetCategory.
    return static_cast<std::int32_t>(record.category);
}

template <class Record>
void SetCategory(Record& record, Any value)
{
    record.category = ReadCategory(value);
}

int Effective(int configuredLimit)
{
    // 3 stays 3, while 0 and -1 become the largest int, so a caller can compare a count with the
    // result without a special case.
    return configuredLimit > 0 ? configuredLimit : std::numeric_limits<int>::max();
}

} // namespace

int PlacementConfigData::ViewLimit() const
{
    return Effective(viewLimit);
}

int PlacementConfigData::CategoryViewLimit(PlacementCategory category) const
{
    // The first entry for the category counts and later duplicates are ignored. A category without
    // an entry is passed on as 0 and so has no limit.
    const auto entry = std::ranges::find(categoryViewLimits, category, &PlacementCategoryViewLimitData::category);
    return Effective(entry == categoryViewLimits.end() ? 0 : entry->viewLimit);
}

// The result points into this object, so it must not be used after the config is destroyed or that
// record is reset.
const PlacementConfigData* PlacementsConfig::Find(PlacementIdentifier placement) const
{
    for (const Binding& binding : bindings)
        if (const auto& record = this->*binding.record; record && binding.placement.id == placement.id)
            return &*record;
    return nullptr;
}

std::optional<PlacementCategory> PlacementsConfig::FindCategory(std::string_view runnableId) const
{
    // Within a record the unskippable list is searched first, so a runnable in both lists gets its
    // unskippable entry's category.
    for (const Binding& binding : bindings)
        if (const auto& record = this->*binding.record)
            for (const auto* list : {&record->unskippableRunnables, &record->skippableRunnables})
                if (const auto entry = std::ranges::find(*list, runnableId, &PlacementRunnableData::id);
                    entry != list->end())
                    return entry->category;
    return std::nullopt;
}

void RegisterPlacementTypes(TypeModule& module)
{
    module.Add<PlacementCategory>("VelmoraModules.Placements.PlacementCategory")
        .Values({{"Monetization", PlacementCategory::Monetization}, {"Default", PlacementCategory::Default}});
    module.Add<PlacementRunnableData>("VelmoraModules.Placements.PlacementRunnableData")
        .Json("ID", &PlacementRunnableData::id)
        .Json("Enabled", &PlacementRunnableData::enabled)
        .Property("PlacementCategory", &WriteCategory<PlacementRunnableData>, &SetCategory<PlacementRunnableData>,
                  JsonSerializable{"PlacementCategory"});
    module.Add<PlacementCategoryViewLimitData>("VelmoraModules.Placements.PlacementCategoryViewLimitData")
        .Property("Category", &WriteCategory<PlacementCategoryViewLimitData>,
                  &SetCategory<PlacementCategoryViewLimitData>, JsonSerializable{"Category"})
        .Json("ViewLimit", &PlacementCategoryViewLimitData::viewLimit);
    module.Add<PlacementConfigData>("VelmoraModules.Placements.PlacementConfigData")
        .Json("ViewLimit", &PlacementConfigData::viewLimit)
        .Json("Unskippable", &PlacementConfigData::unskippableRunnables)
        .Json("Skippable", &PlacementConfigData::skippableRunnables)
        .Json("CategoryViewLimit", &PlacementConfigData::categoryViewLimits);
    module.Add<PlacementsConfig>("VelmoraModules.Placements.PlacementsConfig")
        .Attributes(runtime::ConfigProviderAttribute{"Placements"})
        .Json("PreAnimateAvatar", &PlacementsConfig::preAnimateAvatar)
        .Json("PostAnimateAvatar", &PlacementsConfig::postAnimateAvatar)
        .Json("SessionStart", &PlacementsConfig::sessionStart)
        .Json("MapIdle", &PlacementsConfig::mapIdle);
}

} // namespace fizzmere::ads
