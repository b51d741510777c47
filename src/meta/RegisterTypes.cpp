#include "meta/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/lives/LivesManager.h"

namespace fizzmere::meta {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    LivesManager::RegisterTypes(registry.Game());
    BonusDropManager::RegisterTypes(registry.Game());
}

} // namespace fizzmere::meta
