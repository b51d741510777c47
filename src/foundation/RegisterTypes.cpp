#include "foundation/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::foundation {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::foundation
