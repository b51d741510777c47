#pragma once

#include "level/data/LevelDatabase.h"

namespace fizzmere::events {

/// The levels of the map "OneLifeChallenge". Its entries are level sets, each a gate whose `levelCount` is the
/// number of levels of a challenge; every instance plays the set its id picks. It stores nothing: a level counts as
/// completed up to the challenge's progress.
class OneLifeChallengeLevelDatabase : public level::LevelDatabase
{
public:
    static void Describe(TypeBuilder<OneLifeChallengeLevelDatabase>& type);

    /// The set of an instance: |hash mod sets|, the same on every run and device.
    static int SetIndexForInstance(const std::string& instanceId, int sets);

    /// A level of the active instance's set; of the first set without one.
    level::LevelProxy GetLevel(int index) const override;
    std::string GetAnalyticsDescriptor() const override { return "oneLifeChallenge"; }
    map::MapIdentifier GetMapAndLevelsIdentifier() const override { return map::MapIdentifier::OneLifeChallenge; }
    std::string GetPersistedKey(const level::LevelProxy&) const override { return "DummyEntryOneLifeChallenge"; }
    void Save() override;

    /// Nothing is stored, so always null: ReadLevelData gives the level's result.
    level::LevelAccomplishment* GetLevelData(bool createIfNotExisting, const level::LevelProxy& level) override;
    std::optional<level::LevelAccomplishment> ReadLevelData(const level::LevelProxy& level) override;
    void RemoveLevelData(const level::LevelProxy&) override {}
    double GetGateProgress(const level::LevelProxy&) const override { return 0; }

    int GetHumanNumber(const level::LevelProxy& proxy) const override { return HumanNumberInItsCollection(proxy); }
};

} // namespace fizzmere::events
