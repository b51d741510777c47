/*
 * Tests the rules of the treasure hunt with a stub provider and the fixture's event manager,
 * without booting the game. State lives in two records that the tests read and edit directly: the
 * instance data holds one hunt's progress and claim, the type data holds the tier and group
 * carried over to the next hunt. A hunt has to be received and activated before progress or a
 * claim counts, and ending it moves the tier and group.
 */
#include "events/treasure_hunt/TreasureHuntManager.h"

#include "content/localization/LocalizationRuntime.h"
#include "core/Error.h"
#include "events/treasure_hunt/TreasureHuntLevelDatabase.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/LevelCollectionEntry.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/LevelDifficultyModifiers.h"
#include "tests/events/MapEventManagerFixture.h"
#include "tests/support/QuietMapFeatureProvider.h"

namespace fizzmere::events {
namespace {

// Supplies a fixed configuration and records each payment, so a test can count claims. The save
// counter that the tests read is inherited.
struct Provider : QuietMapFeatureProvider<ITreasureHuntProvider>
{
    TreasureHuntConfig Config() const override { return config; }
    level::LevelAccomplishment NewLevelAccomplishment() override { return {}; }
    Routine ClaimReward(std::vector<player_state::ItemAmount> rewards) override
    {
        paid.push_back(std::move(rewards));
        // The payment is recorded before the first suspension, so a held claim has already paid.
        // While holdClaim is set the routine yields again on each resume, which lets a test cut
        // the claim off halfway.
        while (holdClaim)
            co_yield nullptr;
    }

    // The claim test relies on this order and size: two rewards, with the 250 coins first.
    TreasureHuntConfig config{10, true, {{"Coin", 250}, {"BoosterMagic", 1}}, {}};
    std::vector<std::vector<player_state::ItemAmount>> paid;
    bool holdClaim = false;
};

class TreasureHuntManagerTest : public MapEventManagerFixture
{
protected:
    // The hunt member is already built when this body runs, so it can be registered before the
    // server's feature is received. The feature began 10 seconds ago and stays open for three
    // days, while a started hunt lasts two.
    TreasureHuntManagerTest()
    {
        content::InstallLocalization({});
        Register({hunt});
        SetServerTime(Now);
        Receive({Feature("treasure-hunt-1", TreasureHuntManager::Type, Now - 10, Now + 3 * Day, 2 * Day)});
    }

    /// Starts a hunt, ends it won or lost, and gives the tier and group of the next.
    std::pair<int, int> FinishHunt(bool won)
    {
        // Counting up first gives each call a new id: the constructor used treasure-hunt-1, so the
        // first call here receives treasure-hunt-2.
        ++hunts;
        Receive({Feature(fmt::format("treasure-hunt-{}", hunts), TreasureHuntManager::Type, Now - 10, Now + 3 * Day,
                         2 * Day)});
        manager->ActivateFeature(hunt);
        // The claim flag is what makes the ending count as won, so it has to be set before the
        // hunt is deactivated.
        hunt->InstanceCustomData()->rewardClaimed = won;
        manager->DeactivateFeature(hunt);
        return {hunt->TypeCustomData()->difficultyTier, hunt->TypeCustomData()->levelGroup};
    }

    std::string LevelName(int dot) const { return hunt->GetLevel(dot).LevelAssetName(); }

    Ref<Provider> provider = New<Provider>();
    /// The shipped levels of the hunt: three tiers of two groups, each of four levels and the chest.
    Ref<level::LevelDatabaseCollection> levels =
        New<level::LevelDatabaseCollection>(nullptr, recording, New<level::LevelDifficultyModifiersRegistry>());
    int hunts = 1;
    // Declared after the provider and the levels because members are initialized in declaration
    // order and this initializer uses both.
    Ref<TreasureHuntManager> hunt = New<TreasureHuntManager>(manager, provider, levels, nullptr);
};

TEST_F(TreasureHuntManagerTest, EachFinishedHuntMovesTheTierOneStepWithinItsBoundsAndGoesOnToTheNextGroup)
{
    EXPECT_EQ(hunt->TypeCustomData()->difficultyTier, 0);
    EXPECT_EQ(hunt->TypeCustomData()->levelGroup, 0);
    // A loss at tier 0 stays at 0, three wins give 1, 2 and 2, and a loss then gives 1. The group
    // counter grows by one at every ending, won or lost, and is stored unfolded: it reaches 5
    // although a tier has two groups.
    EXPECT_EQ(FinishHunt(false), std::pair(0, 1));
    EXPECT_EQ(FinishHunt(true), std::pair(1, 2));
    EXPECT_EQ(FinishHunt(true), std::pair(2, 3));
    EXPECT_EQ(FinishHunt(true), std::pair(2, 4));
    EXPECT_EQ(FinishHunt(false), std::pair(1, 5));
}

TEST_F(TreasureHuntManagerTest, ATierPastTheLastPlaysTheLastAndTheGroupCounterIsFoldedIntoTheTier)
{
    // Tier 3, group 1 holds dots 3, 4, 6 and 5; its group 2 holds 3, 5, 4 and 6; tier 1, group 1 begins with 1.
    EXPECT_EQ(LevelName(0), "TreasureHunt1");
    const struct
    {
        int tier, group, dot;
        const char* level;
    } cases[] = {
        {2, 0, 2, "TreasureHunt4"}, {5, 0, 2, "TreasureHunt4"}, {5, 9, 2, "TreasureHunt6"},
        {1, 3, 3, "TreasureHunt6"}, {0, 4, 1, "TreasureHunt2"},
    };
    for (const auto& c : cases)
    {
        // Written directly because finished hunts cannot produce such a record: the tier stops at
        // 2, while the cases go up to 5. The lookup has to cope with the excess and leaves the
        // stored numbers alone.
        hunt->TypeCustomData()->difficultyTier = c.tier;
        hunt->TypeCustomData()->levelGroup = c.group;
        EXPECT_EQ(LevelName(c.dot), c.level) << c.tier << " " << c.group << " " << c.dot;
    }
    // Dots count from 0, so index 4 is the chest after four levels, and the level count of 5
    // includes it.
    EXPECT_TRUE(Is<level::RewardLevelAsset>(hunt->GetLevel(4).LevelAsset()));
    EXPECT_EQ(hunt->LevelCount(), 5);
}

TEST_F(TreasureHuntManagerTest, ProgressNeedsAnActiveHuntAndLeadsToTheChest)
{
    // Without an active hunt the completion is dropped: the farthest level stays at -1, meaning
    // none, and nothing is saved.
    hunt->LevelCompleted(hunt->GetLevel(0));
    EXPECT_EQ(hunt->FarthestCompletedLevel(), -1);
    EXPECT_EQ(hunt->SecondsLeft(), -1);
    EXPECT_EQ(provider->saves, 0);

    manager->ActivateFeature(hunt);
    EXPECT_TRUE(hunt->IsActive());
    EXPECT_EQ(hunt->GetNextLevel().Index(), 0);
    EXPECT_FALSE(hunt->GetNextLevel().ReadLevelData()->points);
    for (int dot = 0; dot < 4; ++dot)
        hunt->LevelCompleted(hunt->GetLevel(dot));
    // Each completion saves once, and the activation before them adds no save of its own.
    EXPECT_EQ(provider->saves, 4);
    EXPECT_EQ(hunt->GetLevel(3).ReadLevelData()->points, 1);
    // The levels left exclude the chest, so the count is 0 while the next level is still the
    // chest's entry.
    EXPECT_EQ(hunt->LevelsLeft(), 0);
    EXPECT_TRUE(Is<level::RewardLevelAsset>(hunt->GetNextLevel().LevelAsset()));
}

TEST_F(TreasureHuntManagerTest, TheTimerReadsLastChanceWithOneLevelLeftOnceTheTimeIsUp)
{
    manager->ActivateFeature(hunt);
    EXPECT_NE(hunt->GetTimeLeftAsText(), "Last chance!");
    // The farthest level is a zero-based index: 2 means three of the four levels are done, which
    // leaves one.
    hunt->InstanceCustomData()->farthestCompletedLevel = 2;
    EXPECT_EQ(hunt->LevelsLeft(), 1);
    // Both clocks move, as at a fade to black.
    SetServerTime(Now + 2 * Day + 60);
    FadeToBlack();
    EXPECT_LT(hunt->SecondsLeft(), 1);
    EXPECT_EQ(hunt->GetTimeLeftAsText(), "Last chance!");
    // One step back leaves two levels. With the time up that is no longer a last chance, so the
    // same timer now reads as ended.
    hunt->InstanceCustomData()->farthestCompletedLevel = 1;
    EXPECT_EQ(hunt->GetTimeLeftAsText(), "Ended");
}

TEST_F(TreasureHuntManagerTest, TheChestIsClaimedOnceAndEndsTheHuntWonEvenWhenItsViewIsCutShort)
{
    RunToEnd(hunt->ClaimReward());
    EXPECT_TRUE(provider->paid.empty()) << "nothing to claim without a hunt";

    manager->ActivateFeature(hunt);
    provider->holdClaim = true;
    const auto fiber = New<Fiber>();
    fiber->Start(hunt->ClaimReward());
    // These steps bring the claim to the provider's hold, where the payment is recorded but the
    // routine has not returned.
    Step(3);
    ASSERT_EQ(provider->paid.size(), 1u);
    EXPECT_EQ(provider->paid[0].size(), 2u);
    EXPECT_EQ(provider->paid[0][0].amount, 250);
    // The claim is marked while the provider is still busy, so an interruption from here on cannot
    // leave a paid hunt unclaimed. The hunt itself stays active until the routine ends.
    EXPECT_TRUE(hunt->InstanceCustomData()->rewardClaimed);
    EXPECT_TRUE(manager->HasActiveFeature(hunt));

    // Stopping the fiber must still end the hunt, and as a win: the tier and the group both go
    // from 0 to 1.
    fiber->Terminate();
    Step();
    EXPECT_FALSE(manager->HasActiveFeature(hunt));
    EXPECT_EQ(hunt->TypeCustomData()->difficultyTier, 1);
    EXPECT_EQ(hunt->TypeCustomData()->levelGroup, 1);
}

TEST_F(TreasureHuntManagerTest, MergesTakeTheMaximaAndEitherClaimOrParticipation)
{
    const auto type = [](int tier, int group) {
        const auto record = New<map::TreasureHuntTypeCustomData>();
        record->difficultyTier = tier;
        record->levelGroup = group;
        return record;
    };
    const auto mergedType = type(0, 0);
    // Each side leads in one field, so the result of tier 2 and group 6 equals neither input.
    // Copying the record that is further ahead would fail here.
    hunt->MergeFeatureTypeState(mergedType, type(2, 5), type(1, 6));
    EXPECT_EQ(mergedType->difficultyTier, 2);
    EXPECT_EQ(mergedType->levelGroup, 6);

    const auto instance = [](int progress, bool claimed, bool participating) {
        const auto record = New<TreasureHuntInstanceCustomData>();
        record->farthestCompletedLevel = progress;
        record->rewardClaimed = claimed;
        record->isParticipating = participating;
        return record;
    };
    const auto merged = instance(-1, false, false);
    // The two flags are set on opposite sides, so both come out true only if either side is
    // enough.
    hunt->MergeFeatureInstanceStates(merged, instance(3, false, true), instance(1, true, false));
    EXPECT_EQ(merged->farthestCompletedLevel, 3);
    EXPECT_TRUE(merged->rewardClaimed);
    EXPECT_TRUE(merged->isParticipating);
}

TEST_F(TreasureHuntManagerTest, MetadataUpgradesKeepOrResetTheRecordAndRefuseOtherSteps)
{
    const Ref<JsonMap> old = JsonMap::Of({{"levelSetOverrideIndex", 4}, {"ThemedTreasureHuntAssetBundleName", "x"}});
    // These two steps hand back the very same map, not an equal copy.
    EXPECT_EQ(hunt->UpgradeMetaData(old, 0, 1), old);
    EXPECT_EQ(hunt->UpgradeMetaData(old, 2, 3), old);
    const Ref<JsonMap> fresh = hunt->UpgradeMetaData(old, 1, 2);
    // The fallbacks of -1 and "none" differ from the expected values, so a key absent from the
    // fresh record would fail the check.
    EXPECT_EQ(fresh->GetInt("levelSetOverrideIndex", -1), 0);
    EXPECT_EQ(fresh->GetString("ThemedTreasureHuntAssetBundleName", "none"), "");
    // Only single steps up to version 3 are accepted: 0 to 2 and 1 to 3 skip one, and 3 to 4 goes
    // past the end.
    for (const auto& [from, to] : {std::pair(0, 2), std::pair(3, 4), std::pair(1, 3)})
        EXPECT_THROW(hunt->UpgradeMetaData(old, from, to), Error) << from << " " << to;
}

TEST_F(TreasureHuntManagerTest, AWithdrawnHuntLosesItsStartTimeAndThePopupsAreRegisteredOnce)
{
    const auto instance = manager->ActivateFeature(hunt);
    hunt->FeatureRemovedFromDashboard(instance);
    // A start time of -1 marks the instance as not started, and the withdrawal is saved at once.
    EXPECT_EQ(instance->featureInstanceActivationData->activationServerTimeStamp, -1);
    EXPECT_EQ(provider->saves, 1);
    // The map popup manager takes one object of each popup class.
    EXPECT_THROW((void)New<TreasureHuntManager>(manager, provider, levels, nullptr), Error);
    EXPECT_EQ(TreasureHuntManager::GetThemedTreasureHuntAssetBundleName(nullptr), "");
}

} // namespace
} // namespace fizzmere::events
