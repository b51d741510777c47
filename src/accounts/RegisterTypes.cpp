#include "accounts/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::accounts {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::accounts
