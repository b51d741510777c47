#pragma once

// The features that unlock at a level on the map, and the level at which each does.

namespace fizzmere::map {

enum class FeatureType
{
    None,
    DailyQuests,
    Vip,
    Tournament,
};

namespace GameFeaturesManager {

/// The level number at which the feature unlocks, by the current configuration.
int GetUnlockLevelForGameFeature(FeatureType feature);

} // namespace GameFeaturesManager

} // namespace fizzmere::map
