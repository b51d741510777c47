#include "meta/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::meta {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::meta
