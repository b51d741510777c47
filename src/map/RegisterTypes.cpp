#include "map/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere::map {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterMapPopupTypes(registry.Game());
}

} // namespace fizzmere::map
