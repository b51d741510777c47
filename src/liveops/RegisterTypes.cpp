#include "liveops/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::liveops {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::liveops
