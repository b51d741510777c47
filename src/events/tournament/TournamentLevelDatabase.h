#pragma once

#include "level/data/LevelDatabase.h"

// The levels of the classic tournament's map.

namespace fizzmere::events {

/// A group of the levels of one period. A level in it costs no life of the main game.
class TournamentCollectionAsset : public level::LevelGroupAsset
{
public:
    std::string GetAnalyticsDescriptor() const override { return "TournamentCollectionAsset"; }
};

/// The levels of the map "Tournament". Its entries are groups of the six levels of a period; consecutive periods take
/// the groups in turn. It stores nothing: the points and stars of a level are those the backend holds for the player
/// in the current period.
class TournamentLevelDatabase : public level::LevelDatabase
{
public:
    static void Describe(TypeBuilder<TournamentLevelDatabase>& type);

    /// The dot's level in the period's group; a period below 0 takes the first. Invalid without any group.
    level::LevelProxy GetTournamentLevel(int levelIndex, int period) const;

    level::LevelProxy GetLevel(int index) const override;
    std::string GetAnalyticsDescriptor() const override { return "tournament"; }
    map::MapIdentifier GetMapAndLevelsIdentifier() const override { return map::MapIdentifier::Tournament; }
    std::string GetPersistedKey(const level::LevelProxy& level) const override;
    void Save() override {}

    /// Nothing is stored, so always null: ReadLevelData gives the dot's result.
    level::LevelAccomplishment* GetLevelData(bool createIfNotExisting, const level::LevelProxy& level) override;
    std::optional<level::LevelAccomplishment> ReadLevelData(const level::LevelProxy& level) override;
    void RemoveLevelData(const level::LevelProxy&) override {}
    double GetGateProgress(const level::LevelProxy&) const override { return 0; }

    int GetHumanNumber(const level::LevelProxy& proxy) const override { return HumanNumberInItsCollection(proxy); }
};

} // namespace fizzmere::events
