#include "purchases/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::purchases {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::purchases
