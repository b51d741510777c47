#include "game/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::game {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::game
