/*
 * Checks how the one life challenge tracks progress, resets after a loss, merges two saves and
 * pays out. Progress lives in the custom data of an activated instance, so tests activate the
 * feature before they change it. A revision number rises with each change and decides merges,
 * which lets a reset outrank older but higher progress.
 */
#include "events/one_life_challenge/OneLifeChallengeManager.h"

#include "core/Error.h"
#include "events/one_life_challenge/OneLifeChallengeLevelDatabase.h"
#include "tests/events/MapEventManagerFixture.h"
#include "tests/support/QuietMapFeatureProvider.h"

namespace fizzmere::events {
namespace {

struct Provider : QuietMapFeatureProvider<IOneLifeChallengeProvider>
{
    OneLifeChallengeConfig Config() const override { return config; }
    Routine ClaimReward() override
    {
        // Counted before the yield, so a claim shows up as soon as the routine has begun, even if
        // it is never run to its end.
        ++claims;
        co_yield nullptr;
    }
    Routine ShowLevelResultView() override { co_return; }

    OneLifeChallengeConfig config{6, true, {{"Coin", 150}}, {}};
    int claims = 0;
};

class OneLifeChallengeManagerTest : public MapEventManagerFixture
{
protected:
    OneLifeChallengeManagerTest()
    {
        Register({challenge});
        SetServerTime(Now);
        Receive({Feature("one-life-challenge-1", OneLifeChallengeManager::Type, Now - 10, Now + 3 * Day, Day)});
    }

    static Ref<OneLifeChallengeInstanceCustomData> Record(int revision, int progress)
    {
        const auto record = New<OneLifeChallengeInstanceCustomData>();
        record->revision = revision;
        record->farthestCompletedLevel = progress;
        return record;
    }

    Ref<Provider> provider = New<Provider>();
    // Declared after the provider, which its constructor takes.
    Ref<OneLifeChallengeManager> challenge = New<OneLifeChallengeManager>(manager, provider);
};

TEST_F(OneLifeChallengeManagerTest, NeedsBothArgumentsAndRegistersItsPopupsOnce)
{
    EXPECT_THAT([&] { (void)New<OneLifeChallengeManager>(nullptr, provider); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("featureManager")));
    EXPECT_THAT([&] { (void)New<OneLifeChallengeManager>(manager, nullptr); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("provider")));
    // The map popup manager takes one object of each popup class.
    EXPECT_THROW((void)New<OneLifeChallengeManager>(manager, provider), Error);
    EXPECT_THROW(challenge->UpgradeMetaData(JsonMap::Of({}), 0, 1), Error);
}

TEST_F(OneLifeChallengeManagerTest, ProgressNeedsAnInstanceAndALossResetsItWithANewRevision)
{
    // Without an instance there is no record to write to, so the value is dropped and the getters
    // answer -1.
    challenge->SetFarthestCompletedLevel(2);
    EXPECT_EQ(challenge->FarthestCompletedLevel(), -1);
    EXPECT_EQ(challenge->SecondsLeft(), -1);

    manager->ActivateFeature(challenge);
    EXPECT_TRUE(challenge->IsActive());
    for (int level = 0; level < 3; ++level)
        challenge->SetFarthestCompletedLevel(level);
    const int revision = challenge->InstanceCustomData()->revision;
    // Levels 0, 1 and 2 raise the revision by one each.
    EXPECT_EQ(revision, 3);

    challenge->ResetProgress();
    EXPECT_EQ(challenge->FarthestCompletedLevel(), -1);
    // The reset lowers progress to -1 yet raises the revision from 3 to 4. With an unchanged
    // revision, a merge would bring the higher progress back.
    EXPECT_EQ(challenge->InstanceCustomData()->revision, revision + 1);
    // The total over activation, three progress steps and the reset.
    EXPECT_EQ(provider->saves, 1);
}

// Revision 4 beats 3 from either side, although its progress is -1 against 2. At equal revisions
// the higher progress wins, 2 over 1.
TEST_F(OneLifeChallengeManagerTest, TheHigherRevisionWinsAMergeEvenWhenItLowersTheProgress)
{
    const struct
    {
        int localRevision, localProgress, cloudRevision, cloudProgress, revision, progress;
    } cases[] = {
        {4, -1, 3, 2, 4, -1},
        {3, 2, 4, -1, 4, -1},
        {3, 1, 3, 2, 3, 2},
    };
    for (const auto& c : cases)
    {
        const auto merged = New<OneLifeChallengeInstanceCustomData>();
        const auto local = Record(c.localRevision, c.localProgress);
        const auto cloud = Record(c.cloudRevision, c.cloudProgress);
        // In the first case the cloud record loses on revision, but its claimed flag must survive,
        // or the reward could be claimed again.
        cloud->rewardClaimed = c.cloudRevision == 3;
        challenge->MergeFeatureInstanceStates(merged, local, cloud);
        EXPECT_EQ(merged->revision, c.revision);
        EXPECT_EQ(merged->farthestCompletedLevel, c.progress);
        EXPECT_EQ(merged->rewardClaimed, c.cloudRevision == 3);
    }
}

TEST_F(OneLifeChallengeManagerTest, TheClaimPaysThroughTheProviderAndEndsTheChallenge)
{
    manager->ActivateFeature(challenge);
    RunToEnd(challenge->ClaimReward());
    EXPECT_EQ(provider->claims, 1);
    // Paying also ends the instance, and the manager and the challenge must agree on that.
    EXPECT_FALSE(manager->HasActiveFeature(challenge));
    EXPECT_FALSE(challenge->IsActive());
}

TEST_F(OneLifeChallengeManagerTest, AnInstancePlaysTheSameSetOnEveryRun)
{
    // The set follows from the instance id and the number of sets alone, so nothing has to be
    // stored to find it again. The index must lie from 0 to one below that number.
    const int set = OneLifeChallengeLevelDatabase::SetIndexForInstance("one-life-challenge-7", 2);
    EXPECT_EQ(OneLifeChallengeLevelDatabase::SetIndexForInstance("one-life-challenge-7", 2), set);
    for (const char* id : {"a", "one-life-challenge-1", "one-life-challenge-2", "one-life-challenge-3"})
    {
        const int index = OneLifeChallengeLevelDatabase::SetIndexForInstance(id, 3);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
    }
}

} // namespace
} // namespace fizzmere::events
