/*
 * Describes the game's types in the registry's game module, some directly and some through
 * functions that receive the same module. A few content types are added here too, so queries by
 * module count them with the game's own.
 */
#include "game/RegisterTypes.h"

#include "content/instantiator/Instantiator.h"
#include "content/instantiator/SerializeProperty.h"
#include "core/types/TypeRegistry.h"
#include "game/boot/Boot.h"
#include "game/boot/BootNormal.h"
#include "game/boot/Constants.h"
#include "game/boot/providers/BoosterManager.h"
#include "game/boot/providers/SpecialOffersClient.h"
#include "game/engagement_rewards/EngagementRewardViews.h"

namespace fizzmere::game {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Game();
    module.Add<Constants>();
    module.Add<BoosterManager>("BoosterManager");
    module.Add<Boot>("Boot").Base<foundation::BootBaseWithBootstrapping>();

    module.Add<content::InstantiatorBase, content::Instantiator, content::InstantiatorTraits>();
    module.Add<content::EmbeddedPrefabs>("EmbeddedPrefabs").Base<Component>();
    module.Add<content::MethodReference>("MethodReference")
        .Field("receiver", &content::MethodReference::receiver)
        .Field("message", &content::MethodReference::message);
    // BootNormal describes itself because its source file also holds a popup class in an unnamed
    // namespace, which cannot be named from here. It names Boot as its base, which has been added
    // above.
    BootNormal::RegisterTypes(module);
    engagement_rewards::RegisterEngagementRewardViewTypes(module);
    module.Add<SpecialOfferRewardViewExtension>();
}

} // namespace fizzmere::game
