#include "content/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::content {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::content
