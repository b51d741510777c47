#include "liveops/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "liveops/level_release/LevelReleaseFeatureHandler.h"
#include "liveops/features/RegisterFeatureTypes.h"

namespace fizzmere::liveops {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.

    LevelReleaseFeatureMetaData::RegisterTypes(registry.Game());
    LevelReleaseFeatureHandler::RegisterTypes(registry.Game());
    RegisterFeatureTypes(registry.Package("feature-manager"));
}

} // namespace fizzmere::liveops
