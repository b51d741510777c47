#include "liveops/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "liveops/level_release/LevelReleaseFeatureHandler.h"

namespace fizzmere::liveops {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.

    LevelReleaseFeatureMetaData::RegisterTypes(registry.Game());
    LevelReleaseFeatureHandler::RegisterTypes(registry.Game());
}

} // namespace fizzmere::liveops
