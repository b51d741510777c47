#include "device/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::device {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::device
