#include "liveops/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "liveops/ab_tests/RegisterAbTestTypes.h"

namespace fizzmere::liveops {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    ab_tests::RegisterAbTestTypes(registry);
}

} // namespace fizzmere::liveops
