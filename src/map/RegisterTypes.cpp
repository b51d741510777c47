#include "map/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::map {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::map
