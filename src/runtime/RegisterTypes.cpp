#include "runtime/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "runtime/json/RegisterJsonTypes.h"

namespace fizzmere::runtime {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterJsonTypes(registry);
}

} // namespace fizzmere::runtime
