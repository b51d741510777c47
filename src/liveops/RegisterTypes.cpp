#include "liveops/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "liveops/features/RegisterFeatureTypes.h"
#include "liveops/level_release/LevelReleaseFeatureHandler.h"

namespace fizzmere::liveops {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterFeatureTypes(registry.Package("feature-manager"));
    LevelReleaseFeatureHandler::RegisterTypes(registry.Package("level-release"));
}

} // namespace fizzmere::liveops
