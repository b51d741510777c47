#include "popups/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::popups {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::popups
