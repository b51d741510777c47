#include "ui/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::ui {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::ui
