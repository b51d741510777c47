/*
 * Tests which ad settings apply to a player and how the install time behind them is kept. A
 * selection rule pairs an id with a level and an install age; the resolver checks these against
 * the player, and the provider then picks the interstitial entry or the rewarded video placements
 * listed under a passing rule's id. The later tests cover the stored install time: how two saved
 * states merge, and how the first run records it so that later runs count from the same moment.
 */
#include "ads/rules/AdConfiguration.h"

#include "player_state/settings/IUserSettings.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/ads/rules/AdTestDoubles.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/FixedConfigGetter.h"

namespace fizzmere::ads {
namespace {

struct AdRules : EngineTest
{
    // Neither rule asks for an install age, so only the level tells them apart. The first passes
    // at any level, the second from level 4 on, which lets a test move from one passing rule to
    // two by setting the level.
    AdRules() { config->section.configurationSelectionRules = {Rule("everyone", 0, 0), Rule("from-level-4", 4, 0)}; }

    static ConfigurationSelectionRule Rule(std::string id, int level, int seconds,
                                           RequirementsType type = RequirementsType::And)
    {
        return {std::move(id), {type, level, seconds}};
    }

    static RewardedVideoContextConfiguration Placement(std::string name, std::string context)
    {
        // Fields not named here keep their defaults, among them the cooldown of 0 by which a test
        // later recognises the first of two equal names.
        return {.name = std::move(name), .rewardedVideoContext = std::move(context), .isActive = true};
    }

    Ref<FixedInstallAge> installAge = New<FixedInstallAge>();
    Ref<FixedProgression> progression = New<FixedProgression>();
    Ref<FixedConfigGetter<AdConfiguration>> config = New<FixedConfigGetter<AdConfiguration>>();
    Ref<RequirementsConfigurationResolver> resolver = New<RequirementsConfigurationResolver>(installAge, progression);
    Ref<AdConfigurationProvider> provider = New<AdConfigurationProvider>(config, resolver);
};

TEST_F(AdRules, EachRequirementIsInclusiveAndTheTypeJoinsThem)
{
    struct Case
    {
        RequirementsType type;
        int level, ageSeconds;
        bool passes;
    };
    // Each case is checked against level 50 and an age of one day. Level 10 after two days passes
    // with Or, since the age suffices, but not with And; exactly 50 and exactly one day pass, and
    // one second less fails And.
    constexpr int day = 86400;
    for (const Case& test : {
             Case{RequirementsType::Or, 10, 2 * day, true},
             Case{RequirementsType::And, 10, 2 * day, false},
             Case{RequirementsType::And, 50, day, true},
             Case{RequirementsType::And, 49, day, false},
             Case{RequirementsType::And, 50, day - 1, false},
             Case{RequirementsType::Or, 49, day - 1, false},
         })
    {
        progression->level = test.level;
        installAge->seconds = test.ageSeconds;
        // Takes in the level and age set just above, so it has to come after them and before the
        // check.
        resolver->UpdateData();
        EXPECT_EQ(resolver->MeetsRequirement({test.type, 50, day}), test.passes)
            << "level " << test.level << ", " << test.ageSeconds << " s";
    }
}

TEST_F(AdRules, TheLastPassingInterstitialEntryWinsAndAnUnknownRuleNeverPasses)
{
    // Each entry holds a rule id, the minimum seconds and the daily limit. At the starting level
    // only "everyone" passes, which gives 30. At level 4 both known rules pass and the later entry
    // gives 120. The entry for "nobody" comes last but has no rule, so it must not win.
    config->section.interstitialConfigurations = {{"everyone", 30, 1}, {"from-level-4", 120, 10}, {"nobody", 5, 99}};
    EXPECT_EQ(provider->GetActiveInterstitialConfig()->minimumSecondsBetweenInterstitials, 30);

    progression->level = 4;
    EXPECT_EQ(provider->GetActiveInterstitialConfig()->minimumSecondsBetweenInterstitials, 120)
        << "the progression is read again at each check";

    // The interstitial entries are still there, but without rules their ids match nothing, so the
    // provider returns no entry and not some default.
    config->section.configurationSelectionRules.clear();
    EXPECT_FALSE(provider->GetActiveInterstitialConfig());
    config->section = {};
    EXPECT_FALSE(provider->GetActiveInterstitialConfig());
    EXPECT_FALSE(provider->GetRewardedVideoPlacementConfig("Shop"));
}

TEST_F(AdRules, AnActiveRuleGivesOnlyThePlacementsItNamesFirstNameFirst)
{
    auto duplicate = Placement("A", "Shop");
    duplicate.coolDownInSeconds = 99;
    config->section.rewardedVideoContextConfiguration = {Placement("A", "Shop"), Placement("B", "OutOfMoves"),
                                                         duplicate, Placement("C", "LevelStart")};
    // The unknown name "missing" comes first to show that it is passed over and does not stop the
    // search for A and B.
    config->section.rewardedVideoConfigurations = {{"everyone", {"missing", "A", "B"}}, {"from-level-4", {"C"}}};

    EXPECT_EQ(provider->GetRewardedVideoPlacementConfig("OutOfMoves")->name, "B");
    EXPECT_EQ(provider->GetRewardedVideoPlacementConfig("Shop")->coolDownInSeconds, 0) << "the first of a name";
    EXPECT_FALSE(provider->GetRewardedVideoPlacementConfig("LevelStart")) << "not named by the active rule";
    EXPECT_FALSE(provider->GetRewardedVideoPlacementConfig("shop")) << "contexts compare case-sensitively";

    // Now both rules pass and the later one wins. Its list replaces the earlier one and is not
    // added to it, so C becomes available and A is lost.
    progression->level = 4;
    EXPECT_TRUE(provider->GetRewardedVideoPlacementConfig("LevelStart"));
    EXPECT_FALSE(provider->GetRewardedVideoPlacementConfig("Shop")) << "only the winning rule's names count";
}

TEST_F(AdRules, TheSectionReadsItsOwnKeysAndTheTypeByNumberOrName)
{
    // The keys differ in case from one list to the next: the interstitial entry has "DailyLimit"
    // and the placement "dailyLimit". These are the spellings the decoder expects, so making them
    // uniform would lose values. The null customData must not fail the decoding.
    const auto decoded = runtime::JsonSerializer::Decode<AdConfiguration>(R"({
        "configurationSelectionRules": [
            {"ruleId": "a", "RequirementsConfiguration": {"requirementsType": "Or", "levelRequired": 3}},
            {"ruleId": "b", "RequirementsConfiguration": {"requirementsType": 1, "minimumSecondsBeforeFirstAd": 60}}],
        "configurationsRulesMatching": [{"ruleId": "a", "RewardedVideoContextConfigurationNames": ["Lives"]}],
        "InterstitialConfigurations": [{"ruleId": "b", "MinimumSecondsBetweenInterstitials": 120, "DailyLimit": 10}],
        "RewardedVideoContextConfiguration": [{"Name": "Lives", "RewardedVideoContext": "OutOfLives",
            "IsActive": true, "CoolDownInSeconds": 600, "dailyLimit": 5, "customData": null}]})");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->configurationSelectionRules[0].requirementsConfiguration.requirementsType, RequirementsType::Or);
    // The number 1 and the name "Or" stand for the same type.
    EXPECT_EQ(decoded->configurationSelectionRules[1].requirementsConfiguration.requirementsType, RequirementsType::Or);
    EXPECT_EQ(decoded->configurationSelectionRules[1].requirementsConfiguration.minimumSecondsBeforeFirstAd, 60);
    // The rewarded video entries come from the key "configurationsRulesMatching", which does not
    // resemble the field it fills.
    EXPECT_EQ(decoded->rewardedVideoConfigurations[0].rewardedVideoContextConfigurationsNames[0], "Lives");
    EXPECT_EQ(decoded->interstitialConfigurations[0].dailyLimit, 10);
    const RewardedVideoContextConfiguration& lives = decoded->rewardedVideoContextConfiguration[0];
    EXPECT_EQ(lives.rewardedVideoContext, "OutOfLives");
    EXPECT_TRUE(lives.isActive);
    EXPECT_EQ(lives.coolDownInSeconds, 600);
    EXPECT_EQ(lives.dailyLimit, 5);
}

TEST(AdsPersistableStateTest, AMergeKeepsTheEarliestInstallTime)
{
    AdsPersistableState own;
    own.persistedInstallTime = "2024-01-05 10:00:00";
    AdsPersistableState newest;
    newest.persistedInstallTime = "2023-12-31 08:00:00";
    AdsPersistableState last;
    last.persistedInstallTime = "";
    // The other state's 2023-12-31 lies before this one's 2024-01-05, so the merge takes it over.
    own.MergeFromOther(newest, &last);
    EXPECT_EQ(own.persistedInstallTime, "2023-12-31 08:00:00");

    AdsPersistableState empty;
    // Neither side has a time and there is no last state, so the merge has to come up with one.
    empty.MergeFromOther(AdsPersistableState{}, nullptr);
    EXPECT_EQ(empty.persistedInstallTime, Clock::UtcNow().ToString("yyyy-MM-dd HH:mm:ss")) << "none counts as now";
}

struct InstallTimeForAdsTest : BootedGameTest
{
    struct DeviceAge : runtime::IInstallTime
    {
        int GetSecondsSinceFirstInstall() const override { return seconds; }
        // One hour by default. The tests change it while an InstallTimeForAds holds the same
        // object, which shows whether the device is asked again.
        int seconds = 3600;
    };

    // Makes a new object over the booted game's settings each time, so calling it again stands for
    // a later run of the game with the same saved state.
    Ref<InstallTimeForAds> Create()
    {
        const auto settings = Built<player_state::IUserSettingsGetterFactory>();
        return New<InstallTimeForAds>(age, settings->GetUserSettings<AdsPersistableState>(),
                                      Built<player_state::IUserSettings>(), New<runtime::VelmoraDateTime>());
    }

    // Reaches the same saved state that Create hands to the object, so a test can inspect or
    // overwrite it behind the object's back. The game must have booted first.
    Ref<AdsPersistableState> State()
    {
        return Built<player_state::IUserSettings>()->GetSettings<AdsPersistableState>();
    }

    Ref<DeviceAge> age = New<DeviceAge>();
};

TEST_F(InstallTimeForAdsTest, TheFirstRunStoresTheDevicesInstallTimeAndLaterRunsKeepIt)
{
    BootGame();
    EXPECT_EQ(State()->persistedInstallTime, Clock::UtcNow().ToString("yyyy-MM-dd HH:mm:ss"))
        << "the boot stored it, for a device installed just now";

    // Removes what the boot stored. Initialize leaves an existing time alone, so without this the
    // device's hour would never be recorded.
    State()->persistedInstallTime.reset();
    Create()->Initialize();
    EXPECT_EQ(State()->persistedInstallTime, Clock::UtcNow().AddSeconds(-3600).ToString("yyyy-MM-dd HH:mm:ss"));

    // A device age far from the stored one tells the two sources apart: counting from the stored
    // time gives 3600 + 2 = 3602 seconds, while asking the device would give about 10.
    age->seconds = 10;
    const auto later = Create();
    later->Initialize();
    StepSeconds(2);
    EXPECT_NEAR(later->GetSecondsSinceFirstInstall(), 3602, 1) << "a stored time is never replaced";

    // Written straight into the state after Initialize, so the text is evidently read again at the
    // call and not kept from the start.
    State()->persistedInstallTime = "yesterday";
    EXPECT_EQ(later->GetSecondsSinceFirstInstall(), 10) << "an unreadable time counts as the device's age";
}

} // namespace
} // namespace fizzmere::ads
