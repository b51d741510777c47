/*
 * Checks how a release from the backend raises the highest level open to the player. A test gives
 * the manager the server's time and a list of features, then fades the screen; the release starts
 * during the fade, and its number is read through the level amount provider. That number is kept
 * in the feature type's state, apart from the running instance, so it outlives a release that the
 * backend drops. Later tests cover merging, metadata upgrades, a restart in a new process and a
 * synchronization with the test backend.
 */
#include "liveops/level_release/LevelRelease.h"

#include "core/Error.h"
#include "core/text/Text.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/level_release/LevelReleaseFeatureActivation.h"
#include "player_state/settings/IUserSettings.h"
#include "popups/dialogs/MessageBoxView.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::liveops {
namespace {

using runtime::JsonSerializer;

Ref<FeatureData> Release(std::string id, Ref<JsonMap> metaData, int metaVersion = 3)
{
    auto feature = New<FeatureData>();
    feature->id = std::move(id);
    feature->type = "level-release";
    // Earlier than the 1000 that the tests give as the server's time, so the release is already
    // due when it arrives.
    feature->startUnixTime = 900;
    feature->metaData = std::move(metaData);
    feature->metaVersion = metaVersion;
    return feature;
}

Ref<JsonMap> Releasing(int humanNumber)
{
    return JsonMap::Of({{"maxAvailableHumanNumber", humanNumber}});
}

/// A switch between two screens, which passes through black.
void FadeToBlack()
{
    const auto views = ui::UIViewManager::Instance();
    // Puts up a first view so that the switch has something to leave. Both steps settle before the
    // function returns, so whatever starts at black has started by then.
    views->ShowView<popups::ProgressView>();
    SettleViews();
    views->FadeAndSwitchView<popups::ProgressView>();
    SettleViews();
}

class LevelReleaseTest : public BootedGameTest
{
protected:
    void SetUp() override
    {
        // The boot must come first, because the lookups below depend on the game it sets up.
        BootGame();
        manager = FeatureManager::Instance();
        handler = FeatureManager::GetFeatureHandler<LevelReleaseFeatureHandler>();
        activation = Built<ILevelReleaseFeatureActivation>();
    }

    /// The backend's answer, which lists `running` as the instances that the device reported.
    void Receive(std::vector<Ref<FeatureData>> available, std::vector<std::string> running = {})
    {
        SynchronizationData data;
        data.cloudAvailableFeatures = std::move(available);
        // An instance that is named here but missing from the available list counts as dropped by
        // the backend and ends at once.
        data.reportedRunningFeatureInstances = std::move(running);
        manager->OnReceiveFeaturesFromServer(data);
    }

    // Stays 0 until a release has started, and keeps the highest number after that release has
    // ended.
    int Released() const { return Built<level::ILevelAmountProvider>()->GetMaxAvailableHumanNumber(); }

    Ref<FeatureManagerPersistableState> Part() const
    {
        return Built<player_state::IUserSettings>()->GetSettings<FeatureManagerPersistableState>();
    }

    Ref<FeatureManager> manager;
    Ref<LevelReleaseFeatureHandler> handler;
    Ref<ILevelReleaseFeatureActivation> activation;
};

TEST_F(LevelReleaseTest, TheNumberRisesAtTheNextFadeAndNeverFalls)
{
    ASSERT_TRUE(handler);
    const Ref<level::MainLevelDatabase> levels = level::MainProgressionManager::Instance()->GetDatabase();
    // Without a release, the progression falls back on this number from the database, while the
    // provider still reports 0.
    levels->weekOneMaxAvailableHumanLevel = 5;
    EXPECT_EQ(Released(), 0);
    EXPECT_EQ(level::MainProgressionManager::Instance()->MaxAvailableLevelHumanNumber(), 5);

    Receive({Release("lr-1", Releasing(250))});
    FadeToBlack();
    EXPECT_FALSE(activation->HasActiveFeature()) << "nothing starts before the server's time is known";

    manager->ServerTimeUpdated(1000);
    // Now the time is known, but receiving the release only makes it ready. The number changes at
    // the fade that follows.
    Receive({Release("lr-1", Releasing(250))});
    EXPECT_EQ(Released(), 0);
    FadeToBlack();
    EXPECT_EQ(activation->FeatureID(), "lr-1");
    EXPECT_EQ(Released(), 250);
    EXPECT_EQ(level::MainProgressionManager::Instance()->MaxAvailableLevelHumanNumber(), 250);
    // The number must also reach the saved state, where its key is hln.
    EXPECT_THAT(JsonSerializer::Encode(*Part()), testing::HasSubstr(R"("hln":250)"));

    // lr-1 ends without waiting for a fade, while lr-2 has to wait for one.
    Receive({Release("lr-2", Releasing(200))}, {"lr-1"});
    EXPECT_FALSE(activation->HasActiveFeature()) << "the backend dropped the running release";
    EXPECT_EQ(Released(), 250);
    FadeToBlack();
    EXPECT_EQ(activation->FeatureID(), "lr-2");
    // lr-2 is active, but its 200 is below the 250 already reached, so the higher number stays.
    EXPECT_EQ(Released(), 250);

    Receive({Release("lr-3", Releasing(300))}, {"lr-2"});
    FadeToBlack();
    EXPECT_EQ(activation->FeatureID(), "lr-3");
    EXPECT_EQ(Released(), 300);
}

TEST_F(LevelReleaseTest, MetadataThatCannotBeReadStartsNothingAndTheScreensStillSwitch)
{
    manager->ServerTimeUpdated(1000);
    // In turn: a boolean, a nested map, a number above the largest 32-bit integer, 2147483647, and
    // the key of the older layout. The last one is labelled as version 3, so no upgrade converts
    // it.
    const std::vector<Ref<JsonMap>> unreadable = {
        JsonMap::Of({{"maxAvailableHumanNumber", true}}),
        JsonMap::Of({{"maxAvailableHumanNumber", JsonMap::Of({{"level", 3}})}}),
        JsonMap::Of({{"maxAvailableHumanNumber", std::int64_t{3000000000}}}),
        JsonMap::Of({{"maxAvailableLevel", 30}}),
    };
    int id = 0;
    for (const Ref<JsonMap>& metaData : unreadable)
    {
        SCOPED_TRACE(metaData->ToString());
        // Each case has its own id, so none is taken for a feature that was received before.
        Receive({Release("bad-" + std::to_string(++id), metaData)});
        FadeToBlack();
        // Finding the view shows that the switch finished although the release could not start.
        EXPECT_TRUE(ui::UIViewManager::Instance()->FindView<popups::ProgressView>());
        EXPECT_FALSE(activation->HasActiveFeature());
        EXPECT_EQ(Released(), 0);
    }

    Receive({Release("text", JsonMap::Of({{"maxAvailableHumanNumber", "40"}}))});
    FadeToBlack();
    EXPECT_EQ(Released(), 40) << "a text reads as its number";
}

TEST_F(LevelReleaseTest, TwoCopiesOfThePlayersStateKeepTheHigherNumber)
{
    // Runs both ways round, so a merge that simply prefers one side fails in one of the two cases.
    for (const auto [local, cloud] : {std::pair{250, 300}, std::pair{300, 250}})
    {
        const Ref<FeatureManagerPersistableState> part = Part();
        // Written straight into the live state, which goes around the rule that a release cannot
        // lower the number.
        manager->GetFeatureTypeCustomData<LevelReleaseTypeCustomData>(handler)->lastKnownMaxAvailableHumanLevelNumber =
            local;
        // The second copy is made by replacing the number in the encoded text, so the two states
        // differ in nothing else.
        const std::string text = JsonSerializer::Encode(*part);
        const auto newest = JsonSerializer::Decode<FeatureManagerPersistableState>(
            ReplaceAll(text, fmt::format(R"("hln":{})", local), fmt::format(R"("hln":{})", cloud)));
        ASSERT_TRUE(newest);

        // Merges into the live state, so the provider shows the result at once.
        part->MergeFromOther(*newest, nullptr);
        EXPECT_EQ(Released(), 300);
    }
}

TEST_F(LevelReleaseTest, OlderMetadataNamesTheLevelByItsIndexInTheMainDatabase)
{
    const auto sameAs = [](const Ref<JsonMap>& metaData) { return metaData; };
    const Ref<JsonMap> numbered = Releasing(7);
    const Ref<JsonMap> empty = New<JsonMap>();
    // The first two steps hand back even an empty map, since only the step from 2 to 3 looks for a
    // level.
    EXPECT_EQ(handler->UpgradeMetaData(empty, 0, 1), sameAs(empty));
    EXPECT_EQ(handler->UpgradeMetaData(empty, 1, 2), sameAs(empty));
    EXPECT_EQ(handler->UpgradeMetaData(numbered, 2, 3), sameAs(numbered));
    // The older key holds an index that counts from 0, so index 9 becomes human number 10. A map
    // that already has the newer key passes through unchanged.
    EXPECT_EQ(handler->UpgradeMetaData(JsonMap::Of({{"maxAvailableLevel", 9}}), 2, 3)->ToString(),
              R"({"maxAvailableHumanNumber":10})");

    EXPECT_THAT([&] { handler->UpgradeMetaData(empty, 2, 3); },
                testing::ThrowsMessage<Error>("Current meta data did not contain expected data"));
    for (const auto [from, to] : {std::pair{3, 4}, std::pair{0, 2}, std::pair{-1, 0}})
        EXPECT_THROW(handler->UpgradeMetaData(numbered, from, to), Error) << from << " to " << to;
}

using LevelReleaseUpgrade = BootedGameTest;

TEST_F(LevelReleaseUpgrade, AReleaseThatAnOlderBuildStartedCountsByItsHumanNumberAfterTheUpdate)
{
    // Each half boots in a process of its own, so the second one starts with nothing but the saved
    // preferences.
    RunInOwnProcess([] {
        BootGame();
        const auto manager = FeatureManager::Instance();
        manager->ServerTimeUpdated(1000);
        SynchronizationData data;
        data.cloudAvailableFeatures = {Release("lr-1", JsonMap::Of({{"maxAvailableLevel", 9}}), 2)};
        manager->OnReceiveFeaturesFromServer(data);
        // Starts the release directly, without a fade, so an instance with version 2 metadata ends
        // up in the saved state.
        ASSERT_TRUE(manager->ActivateFeature(FeatureManager::GetFeatureHandler<LevelReleaseFeatureHandler>()));
        EXPECT_EQ(Built<level::ILevelAmountProvider>()->GetMaxAvailableHumanNumber(), 0)
            << "this build cannot read the older layout";
        // Writes the preferences before the process ends, because the second half depends on
        // finding them.
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    RunInOwnProcess([] {
        BootGame();
        EXPECT_EQ(Built<ILevelReleaseFeatureActivation>()->FeatureID(), "lr-1");
        // Index 9 now counts as human number 10. Neither a server time nor a fade is given here,
        // so the saved instance is upgraded by the boot itself.
        EXPECT_EQ(Built<level::ILevelAmountProvider>()->GetMaxAvailableHumanNumber(), 10);
    });
}

using LevelReleaseOnline = OnlineGameTest;

TEST_F(LevelReleaseOnline, TheBackendsReleaseStartsAtTheFirstFadeAfterASynchronization)
{
    backend.ScheduleFeature(*JsonMap::Of({{"id", "level-release-1"},
                                          {"type", "level-release"},
                                          {"startAt", -60},
                                          {"meta", Releasing(24)},
                                          {"metaVersion", 3}}));
    BootOnline();
    Synchronize();
    const Ref<JsonMap> request = backend.Calls("/game/v1/features/get").at(0).body;
    // The release's own version, beside every feature that the booted game handles.
    const Ref<JsonMap> accepted = request->GetMap("acceptedVersions");
    ASSERT_TRUE(accepted);
    // The fallback of -1 makes a missing entry fail the check.
    EXPECT_EQ(accepted->GetInt("level-release", -1), 3);
    EXPECT_THAT(accepted->Keys(), testing::IsSupersetOf({"level-release", "hard-levels", "dummy", "level-rush",
                                                         "treasure-hunt", "one-life-challenge", "hot-streak",
                                                         "survey-normal", "level-dash", "star-tournament"}));

    const auto activation = Built<ILevelReleaseFeatureActivation>();
    // The synchronization has delivered the release, but it must not start before the fade.
    EXPECT_FALSE(activation->HasActiveFeature());
    FadeToBlack();
    EXPECT_EQ(activation->FeatureID(), "level-release-1");
    EXPECT_EQ(Built<level::ILevelAmountProvider>()->GetMaxAvailableHumanNumber(), 24);
}

} // namespace
} // namespace fizzmere::liveops
