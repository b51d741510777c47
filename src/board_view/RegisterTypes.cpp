#include "board_view/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::board_view {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::board_view
