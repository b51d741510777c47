/*
 * Maps the JSON keys of the level rush's configuration section onto LevelRushConfig and its
 * rewards, so that a config getter can hand them out as typed values.
 */
#include "events/level_rush/LevelRushConfig.h"

#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::events {

void LevelRushConfig::RegisterTypes(TypeModule& module)
{
    // Retired keys ("StartDate", "JoinWindowDuration", "EventDuration", a reward's "Package") are read over.
    module.Add<Reward>("LevelRushConfig.Reward").Json("LevelIndex", &Reward::levelIndex).Json("Items", &Reward::items);
    // Several keys differ from their members: "Enabled" fills featureEnabled and
    // "MaxPlayTimeDuration" fills maxPlayTimeDurationLocal. Renaming a member is harmless to the
    // data; renaming a key is not.
    module.Add<LevelRushConfig>("LevelRushConfig")
        .Attributes(runtime::ConfigProviderAttribute{"LevelRushConfig"})
        .Json("Enabled", &LevelRushConfig::featureEnabled)
        .Json("LevelRequired", &LevelRushConfig::levelRequired)
        .Json("MaxPlayTimeDuration", &LevelRushConfig::maxPlayTimeDurationLocal)
        .Json("UseTriggerLevels", &LevelRushConfig::useTriggerLevels)
        .Json("TriggerLevels", &LevelRushConfig::triggerLevels)
        .Json("Rewards", &LevelRushConfig::levelRushRewards)
        .Json("FeatureNotificationSettings", &LevelRushConfig::featureNotificationSettings);
}

} // namespace fizzmere::events
