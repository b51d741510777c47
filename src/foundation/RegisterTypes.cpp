#include "foundation/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/RegisterBootTypes.h"

namespace fizzmere::foundation {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterBootTypes(registry);
}

} // namespace fizzmere::foundation
