#include "runtime/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::runtime {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::runtime
