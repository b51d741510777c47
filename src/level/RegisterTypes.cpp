#include "level/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::level {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::level
