#include "board/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::board {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::board
