#include "user_support/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::user_support {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    (void)registry;
}

} // namespace fizzmere::user_support
