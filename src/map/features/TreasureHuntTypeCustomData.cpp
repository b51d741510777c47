/*
 * Gives the treasure hunt's lasting progress its JSON keys and registers the type name of its
 * level groups.
 */
#include "map/features/TreasureHuntTypeCustomData.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::map {

void TreasureHuntTypeCustomData::Describe(TypeBuilder<TreasureHuntTypeCustomData>& type)
{
    // Progress is stored under these short keys, so changing one would leave values saved earlier
    // unread.
    type.Name("Fizzmere.TreasureHuntTypeCustomData")
        .Base<liveops::FeatureTypeCustomData>()
        .Json("thti", &TreasureHuntTypeCustomData::difficultyTier)
        .Json("thgi", &TreasureHuntTypeCustomData::levelGroup);
}

void TreasureHuntLevelGroup::Describe(TypeBuilder<TreasureHuntLevelGroup>& type)
{
    type.Name("Fizzmere.TreasureHuntLevelGroup").Base<level::LevelGroupAsset>();
}

} // namespace fizzmere::map
