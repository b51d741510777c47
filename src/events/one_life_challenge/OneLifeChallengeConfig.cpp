/*
 * Registers the challenge's configuration type and ties its members to their JSON keys.
 */
#include "events/one_life_challenge/OneLifeChallengeConfig.h"

#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::events {

void OneLifeChallengeConfig::RegisterTypes(TypeModule& module)
{
    // The keys are spelled apart from the members, "Enabled" filling featureEnabled for one, so
    // renaming a member leaves the configuration format unchanged.
    module.Add<OneLifeChallengeConfig>("OneLifeChallengeConfig")
        .Attributes(runtime::ConfigProviderAttribute{"OneLifeChallengeConfig"})
        .Json("LevelRequired", &OneLifeChallengeConfig::levelRequired)
        .Json("Enabled", &OneLifeChallengeConfig::featureEnabled)
        .Json("Rewards", &OneLifeChallengeConfig::rewards)
        .Json("FeatureNotificationSettings", &OneLifeChallengeConfig::featureNotificationSettings);
}

} // namespace fizzmere::events
