/*
 * Ties the hot streak's tiers, configuration, scheduled metadata and saved state to their JSON
 * keys. The config and the metadata both hold lists of the tier type, which is registered ahead of
 * them. HotStreakManager::RegisterTypes calls the one function here before it adds the manager and
 * its events.
 */
#include "liveops/hot_streak/HotStreakData.h"

#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::liveops::hot_streak {

void RegisterHotStreakDataTypes(TypeModule& module)
{
    module.Add<HotStreakTier>("VelmoraModules.HotStreak.HotStreakTier")
        .Json("RequiredWins", &HotStreakTier::requiredWins)
        .Json("Bonuses", &HotStreakTier::bonuses)
        .Json("LifeSaverExtraMoves", &HotStreakTier::lifeSaverExtraMoves);
    // Some keys differ from their members: "Enabled" fills featureEnabled and
    // "MaxPlayTimeDuration" fills maxPlayTimeDurationLocal. A member can be renamed freely, but a
    // changed key no longer matches existing configuration.
    module.Add<HotStreakConfig>("HotStreakConfig")
        .Attributes(runtime::ConfigProviderAttribute{"HotStreakConfig"})
        .Json("Enabled", &HotStreakConfig::featureEnabled)
        .Json("LevelRequiredGlobal", &HotStreakConfig::levelRequiredGlobal)
        .Json("LevelRequiredLocal", &HotStreakConfig::levelRequiredLocal)
        .Json("MaxPlayTimeDuration", &HotStreakConfig::maxPlayTimeDurationLocal)
        .Json("HotStreakType", &HotStreakConfig::hotStreakType)
        .Json("Tiers", &HotStreakConfig::tiers)
        .Json("FeatureNotificationSettings", &HotStreakConfig::featureNotificationSettings);
    module.Add<HotStreakMetaData>("VelmoraModules.HotStreak.HotStreakMetaData")
        .Base<FeatureMetaData>()
        .Json("HotStreakType", &HotStreakMetaData::hotStreakType)
        .Json("Tiers", &HotStreakMetaData::tiers);
    // The short keys "pr" and "clf" belong to saved player state, so changing one would orphan the
    // value already stored under it.
    module.Add<HotStreakInstanceCustomData>("VelmoraModules.HotStreak.HotStreakInstanceCustomData")
        .Base<FeatureInstanceCustomData>()
        .Json("pr", &HotStreakInstanceCustomData::progress);
    module.Add<HotStreakTypeCustomData>("VelmoraModules.HotStreak.HotStreakTypeCustomData")
        .Base<FeatureTypeCustomData>()
        .Json("clf", &HotStreakTypeCustomData::hasEverStartedLocalFeature);
}

} // namespace fizzmere::liveops::hot_streak
