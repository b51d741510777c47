#pragma once

#include "ads/placements/Placement.h"

// The configured ad placements: what each one runs, and how often it may be shown.

namespace fizzmere::ads {

struct PlacementRunnableData
{
    std::string id;
    bool enabled = false;
    PlacementCategory category = PlacementCategory::Monetization;
};

struct PlacementCategoryViewLimitData
{
    PlacementCategory category = PlacementCategory::Monetization;
    int viewLimit = 0;
};

/// One placement. The lists are in running order, and a limit below 1 is no limit.
struct PlacementConfigData
{
    int ViewLimit() const;
    int CategoryViewLimit(PlacementCategory category) const;

    int viewLimit = 0;
    std::vector<PlacementRunnableData> unskippableRunnables;
    std::vector<PlacementRunnableData> skippableRunnables;
    std::vector<PlacementCategoryViewLimitData> categoryViewLimits;
};

struct PlacementsConfig
{
    /// Null when the placement has no record.
    const PlacementConfigData* Find(PlacementIdentifier placement) const;

    /// From the first entry of that id, enabled or not.
    std::optional<PlacementCategory> FindCategory(std::string_view runnableId) const;

    std::optional<PlacementConfigData> preAnimateAvatar;
    std::optional<PlacementConfigData> postAnimateAvatar;
    std::optional<PlacementConfigData> sessionStart;
    std::optional<PlacementConfigData> mapIdle;
};

void RegisterPlacementTypes(TypeModule& module);

} // namespace fizzmere::ads
