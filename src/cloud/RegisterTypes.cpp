#include "cloud/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::cloud {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::cloud
