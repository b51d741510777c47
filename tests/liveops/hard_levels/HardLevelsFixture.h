#pragma once

#include "level/data/LevelProxy.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hard_levels/HardLevelsActivation.h"
#include "liveops/hard_levels/HardLevelsFeatureHandler.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::liveops::hard_levels {

/// The booted game with the server's time known, and ways to schedule ranges and move the player.
class HardLevelsFixture : public BootedGameTest
{
protected:
    /// The simulated clock's start, which is also the server's time.
    static constexpr int Now = 1768478400;

    explicit HardLevelsFixture(bool showLevelDifficulty = true);

    static Ref<JsonMap> Range(int from, int to, bool showInfoViews = true, std::string context = "main");
    static Ref<FeatureData> HardRange(std::string id, Ref<JsonMap> metaData, int maxDuration = 7200,
                                      int metaVersion = 3);

    /// The main map's level with this number on its dot.
    static level::LevelProxy Dot(int humanNumber);

    /// The player stands on the level with this number.
    static void StandOn(int humanNumber);

    /// The backend's list, which names the activated instances as running.
    void Receive(std::vector<Ref<FeatureData>> available);

    Ref<FeatureManager> manager;
    Ref<HardLevelsFeatureHandler> handler;
    Ref<IHardLevelsActivation> activation;
};

} // namespace fizzmere::liveops::hard_levels
