#include "events/level_rush/LevelRushManager.h"

#include "content/localization/L.h"
#include "content/localization/LocalizationRuntime.h"
#include "core/Error.h"
#include "engine/scene/SceneObject.h"
#include "events/level_rush/LevelRushPresent.h"
#include "game/boot/RiroraVava.h"
#include "player_state/settings/UserSettingsManager.h"
#include "tests/events/MapEventManagerFixture.h"
#include "tests/support/FixedConfigGetter.h"

#include <fmt/format.h>

namespace fizzmere::events {
namespace {

using map::PopupLocation;

// Level indexes count from 0 and human numbers from 1, so farthest = 40 is level number 41. Tests
// move farthest directly between runs.
struct PlayerState : game::IPlayerState
{
    int FarthestUnlockedLevelIndex() const override { return farthest; }
    int FarthestUnlockedLevelHumanNumber() const override { return farthest + 1; }
    bool IsPayingUser() const override { return false; }
    bool IsVIP() const override { return false; }
    int Lives() const override { return 5; }

    int farthest = 40;
};

/// Writes down what the rush shows: "start claim0(lrc=0) ended".
struct Provider : ILevelRushManagerProvider
{
    // The first entry goes in bare and later ones after a space, so an empty text means that
    // nothing was shown.
    void Log(const std::string& what) { seen += seen.empty() ? what : " " + what; }
    // The text is taken by value so that the coroutine frame holds its own copy and does not lean
    // on a caller's temporary. The single yield makes the view outlast one step, so the manager
    // has to wait for it.
    Routine Show(std::string what)
    {
        Log(what);
        co_yield nullptr;
    }

    int MaxAvailableLevelIndex() const override { return levels; }
    Routine ShowLevelRushEndedView() override { return Show("ended"); }
    Routine ShowLevelRushStartedView(bool isReminder) override { return Show(isReminder ? "reminder" : "start"); }
    void ShowPresentInfoView(int rewardIndex) override { Log(fmt::format("info{}", rewardIndex)); }
    void DestroyAllPresents() override {}
    Routine ClaimReward(LevelRushConfig::Reward reward) override
    {
        // What a kill during the grant would leave behind.
        const auto record = manager.Lock()->CustomData();
        // The record is read before the routine is made, so the text holds the claim as it stood
        // when the grant was asked for. -9 means no record at all and cannot be confused with -1,
        // a rush with nothing claimed.
        return Show(fmt::format("claim{}(lrc={})", reward.levelIndex, record ? record->latestRewardClaimed : -9));
    }
    Weak<LevelRushPresent> SpawnPresent(const LevelRushConfig::Reward& reward) override
    {
        // Notes the reward's configured offset, not its place on the map: the present on level
        // index 50 is logged as 10.
        spawned.push_back(reward.levelIndex);
        return SceneObject::Create("Present")->AddComponent<LevelRushPresent>();
    }
    int GetHumanNumberFromLevelIndex(int levelIndex) const override { return levelIndex + 1; }
    std::string GetTextForNotification(TimeSpan, const Ref<liveops::ActivatedFeatureInstanceData>&) override
    {
        return "hurry";
    }

    int levels = 100;
    // Filled in by the fixture after both objects exist, because the manager's constructor already
    // needs the provider. Being weak, it does not keep the manager alive. ClaimReward locks it, so
    // it must be set before a popup run.
    Weak<LevelRushManager> manager;
    std::vector<int> spawned;
    std::string seen;
};

struct Stage : map::IPopupManagerProvider
{
    Routine AnimateProgress() override { co_return; }
    map::PopupConfig GetPopupConfig() const override { return config; }

    map::PopupConfig config;
};

LevelRushConfig Config()
{
    LevelRushConfig config;
    config.featureEnabled = true;
    config.levelRequired = 20;
    config.maxPlayTimeDurationLocal = 3600;
    config.useTriggerLevels = true;
    config.triggerLevels = {3, 15};
    // The levels are offsets from the level the rush starts on. A start at index 40 puts the
    // presents on 45, 50 and 60.
    config.levelRushRewards = {{5, {{"Coin", 100}}}, {10, {{"BoosterRocket", 1}}}, {20, {{"Coin", 500}}}};
    return config;
}

class LevelRushManagerTest : public MapEventManagerFixture
{
protected:
    LevelRushManagerTest()
    {
        provider->manager = rush;
        Register({rush});
        // The clock is set before the feature arrives, so Now already lies inside its window. The
        // window lasts two days, but one rush runs for six hours, which the time tests build on.
        SetServerTime(Now);
        Receive({Feature("level-rush-1", LevelRushManager::Type, Now - 10, Now + 2 * Day, 6 * Hour)});
        // The reward comes before the end, as the sample configuration orders them.
        int priority = 10;
        // Priorities fall from 10 to 6 in list order, which gives the reward popup 7 and the ended
        // popup 6.
        for (const char* name : {"LevelRushStartedPopup", "LevelRushLocalStartedPopup", "LevelRushStartupPopup",
                                 "LevelRushRewardPopup", "LevelRushEndedPopup"})
            stage->config.popupConfigDatas.push_back(
                {name, true, false, priority--, PopupLocation::PostProgress, map::PopupType::Normal});
        stage->config.maxPopupSequence = 10;
    }

    /// One popup run on the map; returns what the rush showed.
    std::string RunPopups(int unlockedLevelIndex = -1)
    {
        // Cleared first, so the result holds this run alone. The default index of -1 names no
        // level, as when the map opens without a fresh unlock.
        provider->seen.clear();
        RunToEnd(popups->Run(stage, false, unlockedLevelIndex));
        return provider->seen;
    }

    void StartScheduledRush(int farthest = 40)
    {
        // Farthest is set before the run because the rush takes its start level from it. The
        // ASSERT macros leave only this helper; a failure here does not stop the calling test by
        // itself.
        player->farthest = farthest;
        ASSERT_EQ(RunPopups(), "start");
        ASSERT_TRUE(rush->HasActiveRush());
    }

    static Ref<LevelRushInstanceCustomData> Record(int startLevel, int progress, int claimed)
    {
        const auto record = New<LevelRushInstanceCustomData>();
        record->startLevel = startLevel;
        record->progress = progress;
        record->latestRewardClaimed = claimed;
        return record;
    }

    Ref<Stage> stage = New<Stage>();
    Ref<Provider> provider = New<Provider>();
    Ref<PlayerState> player = New<PlayerState>();
    Ref<FixedConfigGetter<LevelRushConfig>> config = New<FixedConfigGetter<LevelRushConfig>>(Config());
    // Members are built in declaration order, so this one has to come after the provider,
    // configuration and player that it is given.
    Ref<LevelRushManager> rush = New<LevelRushManager>(manager, provider, config, userSettings, player);
};

TEST_F(LevelRushManagerTest, NeedsEveryArgumentAndRegistersItsPopupsOnce)
{
    // Each call below passes exactly one null, and the error must name that very parameter, so a
    // check made on the wrong argument does not pass.
    const auto fails = [](const std::function<void()>& make, const char* name) {
        EXPECT_THAT(make, testing::ThrowsMessage<Error>(testing::HasSubstr(name)));
    };
    fails([&] { (void)New<LevelRushManager>(nullptr, provider, config, userSettings, player); }, "featureManager");
    fails([&] { (void)New<LevelRushManager>(manager, nullptr, config, userSettings, player); }, "provider");
    fails([&] { (void)New<LevelRushManager>(manager, provider, nullptr, userSettings, player); },
          "levelRushConfigGetter");
    fails([&] { (void)New<LevelRushManager>(manager, provider, config, nullptr, player); }, "userSettings");
    fails([&] { (void)New<LevelRushManager>(manager, provider, config, userSettings, nullptr); }, "playerState");
    // The map popup manager takes one object of each popup class.
    EXPECT_THROW((void)New<LevelRushManager>(manager, provider, config, userSettings, player), Error);
    // Even an empty map is refused rather than handed back unchanged.
    EXPECT_THROW(rush->UpgradeMetaData(JsonMap::Of({}), 0, 1), Error);
}

TEST_F(LevelRushManagerTest, AScheduledRushStartsOnlyWhenEveryConditionHolds)
{
    // All cases share one manager, so the one that starts a rush must stay last: after it, a run
    // answers with a reminder. The required level is a human number, so farthest 18 (number 19) is
    // too low and 19 (number 20) is enough. From 95 the first present would land on 95 + 5 = 100,
    // which equals the highest index and is already refused.
    const struct
    {
        const char* what;
        bool enabled;
        int farthest;
        int levels;
        bool withRewards;
        const char* seen;
    } cases[] = {
        {"disabled", false, 40, 100, true, ""},
        {"below the required level", true, 18, 100, true, ""},
        {"first present off the map", true, 95, 100, true, ""},
        {"no rewards", true, 40, 100, false, ""},
        {"at the required level", true, 19, 100, true, "start"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, so that a switched-off feature or cleared rewards do not leak
        // into the next one.
        config->section = Config();
        config->section.featureEnabled = c.enabled;
        if (!c.withRewards)
            config->section.levelRushRewards.clear();
        player->farthest = c.farthest;
        provider->levels = c.levels;
        EXPECT_EQ(RunPopups(), c.seen);
        // An expected text that is empty also means that no rush may be active.
        EXPECT_EQ(rush->HasActiveRush(), *c.seen != '\0');
    }
    EXPECT_EQ(rush->StartLevel(), 19);
    EXPECT_EQ(rush->Progress(), 0);
    EXPECT_EQ(rush->LatestRewardClaimed(), -1);
    // A running rush reminds instead of starting again.
    EXPECT_EQ(RunPopups(), "reminder");
}

TEST_F(LevelRushManagerTest, ALocalRushStartsAtATriggerLevelWhateverTheRequiredLevel)
{
    // Takes the scheduled feature away, so that only a local rush can start.
    Receive({});
    player->farthest = 3;
    EXPECT_EQ(RunPopups(3), "");
    EXPECT_FALSE(rush->HasActiveRush());
    // Trigger level 3 answers to index 2, one below it, and not to index 3. Farthest 3 is far
    // under the required 20, which does not hold a local rush back.
    EXPECT_EQ(RunPopups(2), "start");
    ASSERT_TRUE(rush->HasActiveRush());
    EXPECT_EQ(rush->StartLevel(), 3);
    // The length comes from maxPlayTimeDurationLocal and not from the six hours of a scheduled
    // feature.
    EXPECT_EQ(rush->SecondsLeft(), 3600);

    config->section.useTriggerLevels = false;
    // A running rush would answer with a reminder and hide whether index 14, one below trigger
    // level 15, still starts anything.
    rush->DeactivateLevelRush();
    EXPECT_EQ(RunPopups(14), "");
}

TEST_F(LevelRushManagerTest, RewardsReachedTogetherAreClaimedInOrderAndTheLastEndsTheRush)
{
    StartScheduledRush(40);
    EXPECT_EQ(rush->GetLevelIndexFromRewardIndex(1), 50);
    // The three rewards have indexes 0 to 2, so 3 has no level.
    EXPECT_EQ(rush->GetLevelIndexFromRewardIndex(3), LevelRushManager::Unreachable);
    EXPECT_TRUE(rush->IsLevelIndexReward(60));
    EXPECT_FALSE(rush->IsLevelIndexReward(41));

    player->farthest = 44;
    EXPECT_FALSE(rush->HasUnclaimedRewards());
    // 51 passes the presents on 45 and 50 but not the one on 60, and progress is 51 - 40 = 11. One
    // popup run must therefore make two claims.
    player->farthest = 51;
    rush->RefreshPlayerProgress();
    EXPECT_EQ(rush->Progress(), 11);
    // Each claim is on record before its items are granted.
    EXPECT_EQ(RunPopups(), "reminder claim5(lrc=0) claim10(lrc=1)");
    EXPECT_TRUE(rush->HasActiveRush());
    EXPECT_FALSE(rush->HasUnclaimedRewards());
    // Config() builds new rewards here, so the match goes by their content and not by identity.
    EXPECT_TRUE(rush->IsRewardClaimed(Config().levelRushRewards[1]));
    EXPECT_FALSE(rush->IsRewardClaimed(Config().levelRushRewards[2]));

    player->farthest = 60;
    provider->seen.clear();
    RunToEnd(rush->TryClaimReward());
    EXPECT_EQ(provider->seen, "claim20(lrc=2)");
    EXPECT_FALSE(rush->HasActiveRush());
    EXPECT_FALSE(rush->HasUnclaimedRewards());
    // With the rush over, another call grants nothing and the text stays as it was.
    RunToEnd(rush->TryClaimReward());
    EXPECT_EQ(provider->seen, "claim20(lrc=2)");
}

TEST_F(LevelRushManagerTest, PresentsStandOnlyOnUnclaimedRewardsThatLieOnTheMap)
{
    // Without a rush the answer is no list at all, which differs from an empty one.
    EXPECT_FALSE(rush->SpawnPresentsIfNeeded().has_value());

    // The highest index 55 makes 56 levels. Presents on 45 and 50 fit and the one on 60 does not,
    // so the last available reward is 1. Marking reward 0 as claimed then leaves a single present.
    provider->levels = 55;
    StartScheduledRush(40);
    EXPECT_EQ(rush->LevelCount(), 56);
    EXPECT_EQ(rush->GetLastAvailableRewardIndex(), 1);
    rush->SetLatestRewardClaimed(0);
    const auto presents = rush->SpawnPresentsIfNeeded();
    ASSERT_TRUE(presents.has_value());
    ASSERT_EQ(presents->size(), 1u);
    // The provider hands out a bare present; the manager is the one that sets its reward index.
    EXPECT_EQ((*presents)[0]->rewardIndex, 1);
    EXPECT_EQ(provider->spawned, std::vector<int>{10});
}

TEST_F(LevelRushManagerTest, TimeUpEndsTheRushSilentlyWithoutProgressAndWithTheViewOtherwise)
{
    for (const int progress : {0, 1})
    {
        SCOPED_TRACE(progress);
        // Each pass gets an id of its own, so the rush that ended in the first pass cannot stand
        // in for the second.
        Receive({Feature(fmt::format("level-rush-{}", progress + 2), LevelRushManager::Type, Now - 10, Now + 2 * Day,
                         6 * Hour)});
        SetServerTime(Now);
        StartScheduledRush(40 + 10 * progress);
        player->farthest += progress;
        rush->RefreshPlayerProgress();
        // Exactly six hours after the start already counts as time up.
        SetServerTime(Now + 6 * Hour);
        EXPECT_TRUE(rush->ShouldDeactivateLevelRush());
        EXPECT_EQ(RunPopups(), progress ? "ended" : "");
        EXPECT_FALSE(rush->HasActiveRush());
    }
}

TEST_F(LevelRushManagerTest, APresentCountsDownAndOnceTimeIsUpTellsWhetherItIsTheLastChance)
{
    content::InstallLocalization({});
    StartScheduledRush(40);
    const Weak<LevelRushPresent> present = SceneObject::Create("Present")->AddComponent<LevelRushPresent>();
    present->rewardIndex = 0;
    EXPECT_EQ(present->TimerText(), L::FormatSecondsAsColumnSeparated(rush->SecondsLeft(), "", false));
    EXPECT_NE(present->TimerText().find(':'), std::string::npos);

    // Both clocks move, as at a fade to black.
    SetServerTime(Now + 6 * Hour);
    FadeToBlack();
    ASSERT_LT(rush->SecondsLeft(), 1);
    // The first present stands on level index 45.
    const struct
    {
        int farthest;
        const char* text;
    } cases[] = {{44, "Last chance!"}, {43, "Ended"}, {40, "Ended"}};
    // At 44 the player is one level short of the present on 45, so the level in play can still
    // reach it. From 43 or 40 a single level is not enough.
    for (const auto& c : cases)
    {
        player->farthest = c.farthest;
        EXPECT_EQ(present->TimerText(), L::Get(c.text)) << c.farthest;
    }
}

TEST_F(LevelRushManagerTest, AMergeKeepsTheHigherCountsAndStartsFromTheMergedFarthestLevel)
{
    const struct
    {
        int farthest, startLevel;
    } cases[] = {{47, 42}, {48, 43}};
    // The start is the player's farthest level minus the merged progress: 47 - 5 = 42 and 48 - 5 =
    // 43. The second result matches neither record's start, so it cannot have been copied.
    // Progress and claim are each the larger value, 5 of 3 and 5, and 0 of 0 and -1.
    for (const auto& c : cases)
    {
        player->farthest = c.farthest;
        const auto merged = New<LevelRushInstanceCustomData>();
        rush->MergeFeatureInstanceStates(merged, Record(40, 3, 0), Record(42, 5, -1));
        EXPECT_EQ(merged->startLevel, c.startLevel);
        EXPECT_EQ(merged->progress, 5);
        EXPECT_EQ(merged->latestRewardClaimed, 0);
    }
}

TEST_F(LevelRushManagerTest, ARemovedInstanceOnlyLosesItsActivationTime)
{
    StartScheduledRush();
    // Fetched before the removal and used after it: only the time stamp goes to -1, and the same
    // instance still yields a notification text.
    const auto instance = manager->GetActivatedFeature(rush);
    rush->FeatureRemovedFromDashboard(instance);
    EXPECT_EQ(instance->featureInstanceActivationData->activationServerTimeStamp, -1);
    EXPECT_EQ(rush->GetNotificationText(TimeSpan::FromHours(1), instance), "hurry");
}

} // namespace
} // namespace fizzmere::events
