#pragma once

#include "level/data/LevelDatabase.h"

namespace fizzmere::meta {

/// The levels of the map "Daily": level i is the level of quest i. It stores nothing per level.
class DailyQuestLevelDatabase : public level::LevelDatabase
{
public:
    static void Describe(TypeBuilder<DailyQuestLevelDatabase>& type);

    level::LevelProxy GetLevel(int levelIndex) const override;
    std::string GetAnalyticsDescriptor() const override { return "daily"; }
    map::MapIdentifier GetMapAndLevelsIdentifier() const override { return map::MapIdentifier::Daily; }
    std::string GetPersistedKey(const level::LevelProxy&) const override { return "DummyEntryDaily"; }
    void Save() override {}
    /// Always null: daily levels keep no stars and no points.
    level::LevelAccomplishment* GetLevelData(bool, const level::LevelProxy&) override { return nullptr; }
    void RemoveLevelData(const level::LevelProxy&) override {}
    double GetGateProgress(const level::LevelProxy&) const override { return 0; }
};

} // namespace fizzmere::meta
