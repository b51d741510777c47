#include "purchases/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "purchases/shop/ShopItemIdentifier.h"

namespace fizzmere::purchases {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    registry.Game().Add<ShopItemIdentifier>("ShopItemIdentifier").Field("value", &ShopItemIdentifier::value);
}

} // namespace fizzmere::purchases
