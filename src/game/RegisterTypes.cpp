#include "game/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "game/boot/Boot.h"
#include "game/boot/BootNormal.h"
#include "game/boot/Constants.h"
#include "game/boot/instantiator/Instantiator.h"
#include "game/boot/instantiator/SerializeProperty.h"
#include "game/boot/providers/BoosterManager.h"
#include "game/engagement_rewards/EngagementRewardViews.h"

namespace fizzmere::game {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Game();
    module.Add<Constants>();
    module.Add<BoosterManager>("BoosterManager");
    module.Add<Boot>("Boot").Base<foundation::BootBaseWithBootstrapping>();

    module.Add<InstantiatorBase, Instantiator, InstantiatorTraits>();
    module.Add<EmbeddedPrefabs>("EmbeddedPrefabs").Base<Component>();
    module.Add<MethodReference>("MethodReference")
        .Field("receiver", &MethodReference::receiver)
        .Field("message", &MethodReference::message);
    BootNormal::RegisterTypes(module);
    engagement_rewards::RegisterEngagementRewardViewTypes(module);
}

} // namespace fizzmere::game
