/*
 * Boots the game with one extra feature handler registered for the test, hands the feature manager
 * two available features as if a server had sent them, and activates one. It then checks the names
 * that reach the recorded global state and the context of a level. The handler's type has to be
 * registered before the boot, and the recorder has to be in place before the activation whose
 * event it is to catch.
 */
#include "core/types/TypeRegistry.h"
#include "game/boot/providers/StatefulParameters.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "tests/liveops/features/TestFeatureHandler.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::game {
namespace {

using namespace testing;
using liveops::FeatureData;
using liveops::FeatureManager;

/// A feature of the main map, such as a tournament: its types are a main-map level's context.
struct MapFeatureHandler : liveops::testing_handlers::TestHandler
{
    MapFeatureHandler() : TestHandler("test-map") {}
};

// The window is built around now, from 100 before it to 1000 after it, so with now at
// 1'800'000'000 the feature has started and has not yet ended.
Ref<FeatureData> Available(std::string id, std::string type, int now)
{
    auto feature = New<FeatureData>();
    feature->id = std::move(id);
    feature->type = std::move(type);
    feature->startUnixTime = now - 100;
    feature->SetEndUnixTime(now + 1000);
    return feature;
}

using ActiveFeatures = BootedGameTest;

TEST_F(ActiveFeatures, ThePlayersStateAndAMainMapLevelsContextNameThem)
{
    // Before the boot, which closes the registry.
    liveops::testing_handlers::RegisterTestClasses();
    TypeRegistry::Global()
        .Module("Test")
        .Add<MapFeatureHandler>("Tests.MapFeatureHandler")
        .Attributes(liveops::MainMapFeatureAttribute{});
    BootGame();
    const auto recording = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    const Ref<FeatureManager> manager = FeatureManager::Instance();
    const auto mapFeature = New<MapFeatureHandler>();
    manager->RegisterFeatureHandler(mapFeature);
    const level::LevelProxy level = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(0);
    // Taken before the two features arrive, so the last check compares only what they add.
    const std::string quietContext = level.GetContextWithFeatures();

    constexpr int now = 1'800'000'000;
    manager->ServerTimeUpdated(now);
    liveops::SynchronizationData data;
    data.cloudAvailableFeatures = {Available("dummy-1", "dummy", now), Available("map-1", "test-map", now)};
    manager->OnReceiveFeaturesFromServer(data);
    // Only map-1 is activated by a call. The global state is still expected to list dummy-1 as
    // well, in the order in which the features arrived.
    ASSERT_TRUE(manager->ActivateFeature(mapFeature));

    EXPECT_EQ(recording->Last("globalState").Get("AllActiveFeatureInstances"), Any(std::string("dummy-1,map-1")));
    EXPECT_EQ(recording->Last("globalState").Get("AllActiveFeatureTypes"), Any(std::string("dummy,test-map")));
    // Only the main map's features count as a level's context.
    EXPECT_EQ(level.GetContextWithFeatures(), quietContext + ",test-map");
}

} // namespace
} // namespace fizzmere::game
