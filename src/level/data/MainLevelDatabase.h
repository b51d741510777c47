#pragma once

#include "level/data/LevelDatabase.h"

namespace fizzmere::level {

/// The levels of the main map. The main progression keeps the results.
class MainLevelDatabase : public LevelDatabase
{
public:
    static void Describe(TypeBuilder<MainLevelDatabase>& type);

    static constexpr int NO_LEVEL = -1;

    /// The player may always play up to this level, whatever has been released.
    int weekOneMaxAvailableHumanLevel = 0;
    int maxSupportedHumanLevel = 0;

    LevelProxy GetLevel(int index) const override;
    std::string GetAnalyticsDescriptor() const override { return "main"; }
    map::MapIdentifier GetMapAndLevelsIdentifier() const override { return map::MapIdentifier::Main; }
    std::string GetPersistedKey(const LevelProxy& level) const override;
    LevelAccomplishment* GetLevelData(bool createIfNotExisting, const LevelProxy& level) override;
    void RemoveLevelData(const LevelProxy& level) override;
    void Save() override;
    double GetGateProgress(const LevelProxy& level) const override;
    int GetLoopedAssetIndex(int index) const override;
};

} // namespace fizzmere::level
