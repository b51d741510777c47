#include "level/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "level/data/RegisterLevelDataTypes.h"

namespace fizzmere::level {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterLevelDataTypes(registry.Game());
}

} // namespace fizzmere::level
