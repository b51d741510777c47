#include "map/features/MapFeatureHandler.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::map {

void MapFeatureInstanceCustomData::Describe(TypeBuilder<MapFeatureInstanceCustomData>& type)
{
    type.Name("Fizzmere.MapFeatureInstanceCustomData")
        .Base<liveops::FeatureInstanceCustomData>()
        .Json("c", &MapFeatureInstanceCustomData::rewardClaimed)
        .Json("ip", &MapFeatureInstanceCustomData::isParticipating);
}

} // namespace fizzmere::map
