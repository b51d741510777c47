#include "analytics/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::analytics {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::analytics
