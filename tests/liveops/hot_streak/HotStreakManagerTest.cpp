#include "liveops/hot_streak/HotStreakManager.h"

#include "core/Error.h"
#include "foundation/fibers/Fiber.h"
#include "liveops/hot_streak/HotStreakProgressView.h"
#include "map/popups/MapPopupManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "tests/support/FeatureManagerFixture.h"
#include "tests/support/FixedConfigGetter.h"

namespace fizzmere::liveops::hot_streak {
namespace {

using player_state::ItemAmount;
using testing::ElementsAre;
using testing::IsEmpty;

/// The game's side, with a popup that closes at once and counts its showings.
class CountingProvider : public IHotStreakProvider
{
public:
    runtime::ConfigSection<HotStreakConfig> Config() const override { return config.Get(); }
    std::string GetTextForNotification(TimeSpan, const Ref<ActivatedFeatureInstanceData>&) override { return "text"; }
    Routine ShowProgressViewAndWait() override { return Shown(shown); }

    FixedConfigGetter<HotStreakConfig> config;
    std::shared_ptr<int> shown = std::make_shared<int>(0);

private:
    // Static, with the counter passed as a shared pointer, so the coroutine's frame owns what it
    // touches and holds no pointer to the provider.
    static Routine Shown(std::shared_ptr<int> count)
    {
        ++*count;
        co_return;
    }
};

// The tiers need 2, 4 and 6 wins and hold one, two and three boosters, so the size of a bonus
// tells which tier gave it.
std::vector<HotStreakTier> TiersAt2And4And6()
{
    return {{2, {{"BoosterRocket", 1}}, 2},
            {4, {{"BoosterRocket", 1}, {"BoosterBomb", 1}}, 3},
            {6, {{"BoosterRocket", 1}, {"BoosterBomb", 1}, {"BoosterMagic", 1}}, 5}};
}

HotStreakConfig LocalConfig()
{
    HotStreakConfig config;
    config.featureEnabled = true;
    // The two required levels differ so that, at level 4, a local streak may start while a
    // scheduled one must still wait for level 6.
    config.levelRequiredLocal = 4;
    config.levelRequiredGlobal = 6;
    config.maxPlayTimeDurationLocal = 86400;
    config.hotStreakType = "Boosters";
    config.tiers = TiersAt2And4And6();
    return config;
}

class HotStreakManagerTest : public FeatureManagerFixture
{
protected:
    HotStreakManagerTest()
    {
        provider->config.section = LocalConfig();
        SetServerTime(10000);
        Register({streak});
    }

    /// Runs a popup routine to its end.
    static void Run(Routine routine)
    {
        const auto fiber = New<Fiber>(std::move(routine));
        fiber->StepUntilTerminated();
    }

    // Needs a farthest level of at least 4 and a local streak that has never started. A failed
    // assertion leaves only this helper, and the calling test goes on.
    void StartLocal()
    {
        ASSERT_TRUE(streak->ShouldActiveLocalHotStreak());
        streak->ActivateHotStreak(true);
        ASSERT_TRUE(streak->IsHotStreakActive());
    }

    // Passes 10, 11 and so on as the argument, beginning at 10 again on each call. The progress
    // itself goes up by one per win.
    void Win(int times)
    {
        for (int i = 0; i < times; ++i)
            streak->IncreaseProgress(10 + i);
    }

    Ref<CountingProvider> provider = New<CountingProvider>();
    int farthest = 4;
    Ref<RecordingAnalytics> events = New<RecordingAnalytics>();
    // Must stay declared after the provider, the events and the farthest level, since members are
    // built in order of declaration and this one takes them. The lambda reads farthest at each
    // call, so a test can change it after construction.
    Ref<HotStreakManager> streak = New<HotStreakManager>(
        HotStreakManager::Dependencies{manager, provider, events, userSettings, [this] { return farthest; }, nullptr});
};

TEST_F(HotStreakManagerTest, TiersFollowTheWinsAndTheLastTierHolds)
{
    StartLocal();
    struct Case
    {
        int progress;
        int tier;
        std::size_t bonusCount;
    };
    // A tier holds until the next threshold: 3 wins still give index 0, because index 1 needs 4. 9
    // wins stay at index 2, and -1 means that no tier has been reached.
    for (const Case& test : {Case{0, -1, 0}, {1, -1, 0}, {2, 0, 1}, {3, 0, 1}, {4, 1, 2}, {6, 2, 3}, {9, 2, 3}})
    {
        SCOPED_TRACE(test.progress);
        // Brings the progress back to 0, so the wins of the previous case do not carry over.
        streak->ResetProgress(1);
        Win(test.progress);
        EXPECT_EQ(streak->Progress(), test.progress);
        EXPECT_EQ(streak->CurrentTierIndex(), test.tier);
        EXPECT_EQ(streak->CurrentTierBonus().size(), test.bonusCount);
    }
    EXPECT_EQ(streak->MaxWins(), 6);
    // Indexes on either side of the list give an empty bonus. This matters for -1, which
    // CurrentTierIndex itself returns before the first tier.
    EXPECT_THAT(streak->GetBonusForTier(-1), IsEmpty());
    EXPECT_THAT(streak->GetBonusForTier(3), IsEmpty());
    EXPECT_THAT(streak->GetBonusForTier(0), ElementsAre(ItemAmount{"BoosterRocket", 1}));
    EXPECT_EQ(streak->GetHotStreakType(), std::optional<std::string>("Boosters"));
    EXPECT_TRUE(streak->IsLocalFeature());
}

TEST_F(HotStreakManagerTest, ALossLogsTheStreakAndAsksForThePopupOnlyWhenSomethingChanged)
{
    StartLocal();
    Win(3);
    // The events count tiers from 1 while CurrentTierIndex counts from 0, so three wins are index
    // 0 but TierReached 1.
    EXPECT_EQ(events->Last("hotStreakTierReached").Get("TierReached").Get<int>(), 1);
    // Showing the view clears the mark, so the later check sees the loss alone and not the wins
    // before it.
    Run(streak->ShowProgressViewAndWait());
    EXPECT_FALSE(streak->ProgressChanged());

    streak->ResetProgress(7);
    const auto& lost = events->Last("hotStreakLost");
    EXPECT_EQ(lost.Get("StreakLength").Get<int>(), 3);
    EXPECT_EQ(lost.Get("TierReached").Get<int>(), 1);
    EXPECT_EQ(lost.Get("LevelMapNumber").Get<int>(), 7);
    EXPECT_EQ(streak->Progress(), 0);
    EXPECT_TRUE(streak->ProgressChanged());
    Run(streak->ShowProgressViewAndWait());
    EXPECT_FALSE(streak->ProgressChanged());

    // A loss at 0 is still logged, but changes nothing worth showing.
    streak->ResetProgress(7);
    EXPECT_EQ(events->Last("hotStreakLost").Get("StreakLength").Get<int>(), 0);
    EXPECT_FALSE(streak->ProgressChanged());

    // Past the last tier a win counts without a popup.
    Win(6);
    // The sixth win reaches the last tier. Its showing clears the mark, so the seventh win is
    // tested by itself.
    Run(streak->ShowProgressViewAndWait());
    Win(1);
    EXPECT_EQ(streak->Progress(), 7);
    EXPECT_FALSE(streak->ProgressChanged());
    // One showing after the three wins, one after the loss and one after the six wins.
    EXPECT_EQ(*provider->shown, 3);
}

TEST_F(HotStreakManagerTest, TheLocalStreakStartsOnceAndThenOnlyScheduledOnesFromTheirLevel)
{
    farthest = 3;
    EXPECT_FALSE(streak->ShouldActiveLocalHotStreak());
    farthest = 4;
    StartLocal();
    EXPECT_FALSE(streak->ShouldActiveLocalHotStreak());

    streak->DeactivateHotStreak();
    EXPECT_FALSE(streak->IsHotStreakActive());
    // Still refused with nothing running, because the type's state remembers that the local streak
    // has once started.
    EXPECT_FALSE(streak->ShouldActiveLocalHotStreak());
    const auto scheduled = Feature("hot-streak-1", "hot-streak", 9000, 200000, 86400, 0,
                                   JsonMap::Of({{"HotStreakType", "ExtraMoves"}}), 2);
    Receive({scheduled});
    // The farthest level is still 4, below the 6 that a scheduled streak requires.
    EXPECT_FALSE(streak->ShouldActivateHotStreak());
    farthest = 6;
    EXPECT_TRUE(streak->ShouldActivateHotStreak());
    streak->ActivateHotStreak(false);
    EXPECT_TRUE(streak->IsHotStreakActive());
    EXPECT_FALSE(streak->IsLocalFeature());
    EXPECT_EQ(streak->GetHotStreakType(), std::optional<std::string>("ExtraMoves"));
    // The scheduled metadata names a type but no tiers, and the tiers of the local configuration
    // are not used in their place.
    EXPECT_THAT(streak->GetTiers(), IsEmpty());
    EXPECT_EQ(streak->CurrentTierIndex(), -1);
}

TEST_F(HotStreakManagerTest, TheKillSwitchStopsARunningStreak)
{
    StartLocal();
    Win(2);
    // The switch is read on each call. The instance and its 2 wins are kept, but the win made
    // while it is off is dropped, so the progress comes back as 2 and not 3.
    provider->config.section.featureEnabled = false;
    EXPECT_FALSE(streak->IsHotStreakActive());
    EXPECT_EQ(streak->Progress(), 0);
    Win(1);
    provider->config.section.featureEnabled = true;
    EXPECT_EQ(streak->Progress(), 2);
}

TEST_F(HotStreakManagerTest, WithoutAStreakEveryReadIsNeutral)
{
    // No streak has started, so these wins and the loss must change nothing and log no event.
    Win(2);
    streak->ResetProgress(1);
    EXPECT_EQ(streak->Progress(), 0);
    EXPECT_THAT(streak->GetTiers(), IsEmpty());
    EXPECT_FALSE(streak->GetHotStreakType());
    EXPECT_EQ(streak->CurrentTierIndex(), -1);
    EXPECT_EQ(streak->MaxWins(), 0);
    EXPECT_EQ(streak->SecondsLeft(), 0);
    EXPECT_THAT(events->Names(), IsEmpty());
}

TEST_F(HotStreakManagerTest, MergesKeepTheLongerStreakAndAnyStartOfTheLocalOne)
{
    const auto merged = New<HotStreakInstanceCustomData>();
    const auto here = New<HotStreakInstanceCustomData>();
    const auto there = New<HotStreakInstanceCustomData>();
    here->progress = 2;
    there->progress = 5;
    streak->MergeFeatureInstanceStates(merged, here, there);
    // The larger value is taken, not the sum of 7, since both copies may count the same wins.
    EXPECT_EQ(merged->progress, 5);

    const auto mergedType = New<HotStreakTypeCustomData>();
    const auto hereType = New<HotStreakTypeCustomData>();
    const auto thereType = New<HotStreakTypeCustomData>();
    // Set on one side only, which is enough: otherwise a merge could let the local streak start a
    // second time.
    thereType->hasEverStartedLocalFeature = true;
    streak->MergeFeatureTypeState(mergedType, hereType, thereType);
    EXPECT_TRUE(mergedType->hasEverStartedLocalFeature);
}

TEST_F(HotStreakManagerTest, MetadataUpgradesOnlyStepByStepToVersionTwo)
{
    const auto metaData = JsonMap::Of({{"HotStreakType", "Boosters"}});
    EXPECT_EQ(streak->UpgradeMetaData(metaData, 0, 1), metaData);
    EXPECT_EQ(streak->UpgradeMetaData(metaData, 1, 2), metaData);
    // Version 2 is the last one, so 2 to 3 is refused, and 0 to 2 is refused because it skips a
    // step.
    EXPECT_THROW(streak->UpgradeMetaData(metaData, 2, 3), Error);
    EXPECT_THROW(streak->UpgradeMetaData(metaData, 0, 2), Error);
}

TEST_F(HotStreakManagerTest, RemovalFromTheDashboardOnlyClearsTheActivationTime)
{
    StartLocal();
    const auto instance = manager->GetActivatedFeature(streak);
    streak->FeatureRemovedFromDashboard(instance);
    // The time becomes -1 but the instance stays, so a player in the middle of a streak keeps it.
    EXPECT_EQ(instance->featureInstanceActivationData->activationServerTimeStamp, -1);
    EXPECT_TRUE(streak->IsHotStreakActive());
}

TEST(HotStreakProgressFraction, EachTierTakesAnEqualShare)
{
    const auto tiers = TiersAt2And4And6();
    EXPECT_FLOAT_EQ(HotStreakProgressView::ProgressFraction(tiers, 0, -1), 0);
    // Each of the three tiers fills a third of the bar. One win of the two for the first tier
    // gives 1/2 of 1/3, or 1/6. Three wins give 1/3 for the finished tier plus half of the next
    // third, or 1/2. Beyond the last tier the bar stays full, and an empty list gives 0.
    EXPECT_FLOAT_EQ(HotStreakProgressView::ProgressFraction(tiers, 1, -1), 1.0f / 6);
    EXPECT_FLOAT_EQ(HotStreakProgressView::ProgressFraction(tiers, 3, 0), 0.5f);
    EXPECT_FLOAT_EQ(HotStreakProgressView::ProgressFraction(tiers, 6, 2), 1);
    EXPECT_FLOAT_EQ(HotStreakProgressView::ProgressFraction(tiers, 9, 2), 1);
    EXPECT_FLOAT_EQ(HotStreakProgressView::ProgressFraction({}, 3, -1), 0);
}

} // namespace
} // namespace fizzmere::liveops::hot_streak
