#include "ads/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::ads {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::ads
