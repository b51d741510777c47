/*
 * Boots a game for the hard level tests and gives them short ways to build a feature, place the
 * player and deliver a feature list. The constructor sets the configuration, boots, and then
 * fetches the manager, the handler and the activation that the other helpers and the tests work
 * with.
 */
#include "tests/liveops/hard_levels/HardLevelsFixture.h"

#include "core/Error.h"
#include "level/data/MainProgressionManager.h"
#include "tests/liveops/features/FeatureListAnswer.h"

namespace fizzmere::liveops::hard_levels {

HardLevelsFixture::HardLevelsFixture(bool showLevelDifficulty)
{
    // Set ahead of the boot, so the game already starts with it.
    OverrideConfiguration("DifficultyConfig", showLevelDifficulty ? R"({"ShowLevelDifficulty": true})"
                                                                  : R"({"ShowLevelDifficulty": false})");
    BootGame();
    manager = FeatureManager::Instance();
    handler = FeatureManager::GetFeatureHandler<HardLevelsFeatureHandler>();
    activation = Built<IHardLevelsActivation>();
    manager->ServerTimeUpdated(Now);
}

Ref<JsonMap> HardLevelsFixture::Range(int from, int to, bool showInfoViews, std::string context)
{
    return JsonMap::Of({{"LevelDatabaseContext", std::move(context)},
                        {"LevelRange", JsonMap::Of({{"FromHumanNumber", from}, {"ToHumanNumber", to}})},
                        {"ShowInfoViews", showInfoViews}});
}

Ref<FeatureData> HardLevelsFixture::HardRange(std::string id, Ref<JsonMap> metaData, int maxDuration, int metaVersion)
{
    auto feature = New<FeatureData>();
    feature->id = std::move(id);
    feature->type = "hard-levels";
    // Opened 60 seconds before the server time set in the constructor, so the feature can start as
    // soon as it is received.
    feature->startUnixTime = Now - 60;
    feature->maxDuration = maxDuration;
    feature->metaData = std::move(metaData);
    feature->metaVersion = metaVersion;
    return feature;
}

level::LevelProxy HardLevelsFixture::Dot(int humanNumber)
{
    // Levels are counted from 0 inside and from 1 for people: human number 1 is index 0.
    return level::LevelProxy(map::MapIdentifier::Main, {humanNumber - 1});
}

void HardLevelsFixture::StandOn(int humanNumber)
{
    const auto progression = level::MainProgressionManager::Instance();
    // For level 5 this passes 3, the index of level 4, the last one before it.
    progression->Developer_CompleteLevels(humanNumber - 2, 1, false);
    // Checks the outcome, so that a test stops here instead of going on from the wrong level.
    if (progression->GetFarthestUnlockedLevelHumanNumber() != humanNumber)
        throw Error("The player could not be moved to level " + std::to_string(humanNumber));
}

void HardLevelsFixture::Receive(std::vector<Ref<FeatureData>> available)
{
    ReceiveFeatureList(*manager, handler, std::move(available));
}

} // namespace fizzmere::liveops::hard_levels
