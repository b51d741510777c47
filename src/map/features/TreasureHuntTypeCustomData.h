#pragma once

#include "level/data/LevelCollection.h"
#include "level/data/LevelMetaData.h"
#include "liveops/features/FeatureInstanceData.h"

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::map {

/// What the treasure hunt keeps from one hunt to the next.
class TreasureHuntTypeCustomData : public liveops::FeatureTypeCustomData
{
public:
    static void Describe(TypeBuilder<TreasureHuntTypeCustomData>& type);

    /// "thti": the tier of the next hunt.
    int difficultyTier = 0;
    /// "thgi": a running count; the group played is this modulo the tier's group count.
    int levelGroup = 0;
};

/// One level group of the treasure hunt: the levels of one hunt map, the chest last.
class TreasureHuntLevelGroup : public level::LevelGroupAsset
{
public:
    /// The metadata of the group's entries.
    class TreasureHuntLevelGroupMetaData : public level::LevelMetaData
    {};

    static void Describe(TypeBuilder<TreasureHuntLevelGroup>& type);

    std::string GetAnalyticsDescriptor() const override { return name; }
};

} // namespace fizzmere::map
