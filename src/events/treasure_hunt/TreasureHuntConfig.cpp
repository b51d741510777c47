/*
 * Ties four JSON keys of the hunt's configuration section to the struct's fields;
 * TreasureHuntManager::RegisterTypes calls this before it adds the feature's other types, and the
 * manager obtains the filled struct through its provider.
 */
#include "events/treasure_hunt/TreasureHuntConfig.h"

#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::events {

void TreasureHuntConfig::RegisterTypes(TypeModule& module)
{
    // The retired keys of older configurations are read over.
    module.Add<TreasureHuntConfig>("TreasureHuntConfig")
        .Attributes(runtime::ConfigProviderAttribute{"TreasureHuntConfig"})
        .Json("LevelRequired", &TreasureHuntConfig::levelRequired)
        .Json("Enabled", &TreasureHuntConfig::featureEnabled)
        .Json("Rewards", &TreasureHuntConfig::rewards)
        .Json("FeatureNotificationSettings", &TreasureHuntConfig::featureNotificationSettings);
}

} // namespace fizzmere::events
