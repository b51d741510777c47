#pragma once

#include "liveops/features/FeatureData.h"
#include "runtime/json/JsonAttributes.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere::liveops::hard_levels {

/// The levels that an instance makes hard, by the numbers on their dots, both ends included.
struct HardLevelRange
{
    bool Contains(int humanNumber) const { return fromHumanNumber <= humanNumber && humanNumber <= toHumanNumber; }

    int fromHumanNumber = 0;
    int toHumanNumber = 0;
};

/// What a "hard-levels" instance says: which database, which range, and whether the player is told. Every member is
/// required: metadata without one cannot be read, and so makes no level hard.
class HardLevelsMetaData : public FeatureMetaData, public runtime::IJsonSerializationCallback
{
public:
    static void RegisterTypes(TypeModule& module);

    /// The values that the configuration tooling offers for the database; the game offers none.
    static std::vector<std::string> GetIdentifiers() { return {}; }

    /// The analytics descriptor of the level database, "main" for the main map's.
    const std::string& LevelDatabaseContext() const { return levelDatabaseContext; }
    void SetLevelDatabaseContext(std::string value);
    const HardLevelRange& LevelRange() const { return levelRange; }
    void SetLevelRange(HardLevelRange value);
    bool ShowInfoViews() const { return showInfoViews; }
    void SetShowInfoViews(bool value);

    void PreSerialize() override {}

    /// Throws when a member, or an end of the range, was missing.
    void PostDeserialize() override;

private:
    /// The range's ends as read, so that a missing one can be told from 0.
    struct ReadRange
    {
        std::optional<int> fromHumanNumber;
        std::optional<int> toHumanNumber;
    };

    ReadRange ReadLevelRange() const { return {levelRange.fromHumanNumber, levelRange.toHumanNumber}; }
    void SetReadLevelRange(ReadRange value);

    std::string levelDatabaseContext;
    HardLevelRange levelRange;
    bool showInfoViews = false;
    bool hasLevelDatabaseContext = false;
    bool hasLevelRange = false;
    bool hasShowInfoViews = false;
};

} // namespace fizzmere::liveops::hard_levels
