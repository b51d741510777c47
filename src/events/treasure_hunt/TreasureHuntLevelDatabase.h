#pragma once

#include "map/features/TieredLevelDatabase.h"

// The levels of the treasure hunt's map.

namespace fizzmere::events {

/// A tier of the hunt's database: the collection of its level groups.
class TreasureHuntCollectionAsset : public level::LevelGroupAsset
{
public:
    std::string GetAnalyticsDescriptor() const override { return name; }
};

/// The levels of the map "TreasureHunt": difficulty tiers of level groups, each group one hunt's dots with the chest
/// last. It stores nothing: a level counts as completed up to the hunt's progress.
class TreasureHuntLevelDatabase : public map::TieredLevelDatabase
{
public:
    static void Describe(TypeBuilder<TreasureHuntLevelDatabase>& type);

    /// The map the asset names; empty for "TreasureHunt".
    std::string mapIdentifier;

    /// That dot of the first group of the first tier.
    level::LevelProxy GetLevel(int levelDotIndex) const override;
    using TieredLevelDatabase::GetLevel;
    std::string GetAnalyticsDescriptor() const override { return "tressureHunt"; }
    map::MapIdentifier GetMapAndLevelsIdentifier() const override;
    std::string GetPersistedKey(const level::LevelProxy&) const override { return "DummyEntryTressureHunt"; }
    void Save() override;

    /// Nothing is stored, so always null: ReadLevelData gives the level's result.
    level::LevelAccomplishment* GetLevelData(bool createIfNotExisting, const level::LevelProxy& level) override;
    std::optional<level::LevelAccomplishment> ReadLevelData(const level::LevelProxy& level) override;
    void RemoveLevelData(const level::LevelProxy&) override {}
    double GetGateProgress(const level::LevelProxy&) const override { return 0; }

    int GetHumanNumber(const level::LevelProxy& proxy) const override { return HumanNumberInItsCollection(proxy); }
};

} // namespace fizzmere::events
