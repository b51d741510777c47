#include "ads/RegisterTypes.h"

#include "ads/placements/PlacementsConfig.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::ads {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterPlacementTypes(registry.Package("placements"));
}

} // namespace fizzmere::ads
