#include "ads/placements/PlacementsConfig.h"

#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

#include <algorithm>
#include <limits>

namespace fizzmere::ads {

namespace {

struct Binding
{
    PlacementIdentifier placement;
    std::optional<PlacementConfigData> PlacementsConfig::* record;
};

constexpr Binding bindings[]{{Placements::PreAnimateAvatar, &PlacementsConfig::preAnimateAvatar},
                             {Placements::PostAnimateAvatar, &PlacementsConfig::postAnimateAvatar},
                             {Placements::SessionStart, &PlacementsConfig::sessionStart},
                             {Placements::MapIdle, &PlacementsConfig::mapIdle}};

int Effective(int configuredLimit)
{
    return configuredLimit > 0 ? configuredLimit : std::numeric_limits<int>::max();
}

} // namespace

int PlacementConfigData::ViewLimit() const
{
    return Effective(viewLimit);
}

int PlacementConfigData::CategoryViewLimit(PlacementCategory category) const
{
    const auto entry = std::ranges::find(categoryViewLimits, category, &PlacementCategoryViewLimitData::category);
    return Effective(entry == categoryViewLimits.end() ? 0 : entry->viewLimit);
}

const PlacementConfigData* PlacementsConfig::Find(PlacementIdentifier placement) const
{
    for (const Binding& binding : bindings)
        if (const auto& record = this->*binding.record; record && binding.placement.id == placement.id)
            return &*record;
    return nullptr;
}

std::optional<PlacementCategory> PlacementsConfig::FindCategory(std::string_view runnableId) const
{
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
        .Json("PlacementCategory", &PlacementRunnableData::category);
    module.Add<PlacementCategoryViewLimitData>("VelmoraModules.Placements.PlacementCategoryViewLimitData")
        .Json("Category", &PlacementCategoryViewLimitData::category)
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
