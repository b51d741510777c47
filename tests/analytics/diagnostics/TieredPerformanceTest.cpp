/*
 * Checks how a device model becomes a performance tier: a list of score databases is asked first,
 * then a fallback table, and Low is the answer when neither knows the model. A choice made by the
 * player comes before all of these after a restart. Tiers builds the whole selector around one
 * fixed model name, and the tests compare both the returned tier and the logged deviceTierSelected
 * event. The restart test runs its steps in separate processes, so a choice has to travel through
 * the stored preferences.
 */
#include "analytics/diagnostics/TieredPerformance.h"

#include "core/json/JsonTree.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/EngineApplication.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::analytics::tiers {
namespace {

using TieredPerformance = EngineTest;

// The model name is the key looked up in the score and fallback tables, so a table must contain
// exactly "Velmora One" to match.
struct Phone : runtime::SystemInfo
{
    std::string GetModel() const override { return "Velmora One"; }
};

// Quit only counts and returns, so a test can go on after it and check whether it was called.
struct CountingApplication : runtime::EngineApplication
{
    void Quit() override { ++quits; }
    int quits = 0;
};

Ref<PassmarksDatabase> Database(std::string file, int low, int high, Ref<JsonMap> scores)
{
    return New<PassmarksDatabase>(PassmarkDatabaseConfiguration{std::move(file), low, high}, std::move(scores));
}

struct Tiers
{
    explicit Tiers(std::vector<Ref<PassmarksDatabase>> databases, Ref<JsonMap> fallback = New<JsonMap>())
        : deviceTier(New<DeviceTier>(New<PassmarkTierSelector>(std::move(databases)),
                                     New<FallbackTierSelector>(New<FallbackDatabase>(std::move(fallback))),
                                     New<AnalyticsReporter>(log), New<PersistableTierCache>(), New<Phone>(),
                                     application))
    {}

    Ref<RecordingAnalytics> log = New<RecordingAnalytics>();
    Ref<CountingApplication> application = New<CountingApplication>();
    // Declared after log and application because its initialiser uses both.
    Ref<DeviceTier> deviceTier;
};

TEST_F(TieredPerformance, AScoreOnAThresholdTakesTheOuterTier)
{
    struct Case
    {
        int low, high, score;
        TierType tier;
    };
    // Both thresholds belong to the outer tiers: with 5500 and 9000, a score of 9000 is High, 5500
    // is Low, and 5501 to 8999 is Normal. With both thresholds at 0, a score of 120 is Normal
    // although it lies above the upper one, and a score of 0 gives None.
    for (const Case& c : {Case{5500, 9000, 9000, TierType::High}, Case{5500, 9000, 5500, TierType::Low},
                          Case{5500, 9000, 5501, TierType::Normal}, Case{5500, 9000, 8999, TierType::Normal},
                          Case{0, 0, 120, TierType::Normal}, Case{0, 0, 0, TierType::None}})
    {
        const PassmarkTierSelector selector({Database("Db", c.low, c.high, JsonMap::Of({{"Phone", c.score}}))});
        const Tier tier = selector.SelectTier("Phone");
        EXPECT_EQ(tier.CurrentTier, c.tier) << c.low << " " << c.high << " " << c.score;
        EXPECT_EQ(tier.MappingInfo, DeviceToTierMappingInfo::PassmarkMapping);
    }
}

TEST_F(TieredPerformance, TheFirstDatabaseThatKnowsTheModelAnswersOnce)
{
    // Database A lacks the model, so B answers with its own thresholds: 400 lies between 300 and
    // 600 and is Normal, whereas A's thresholds would have made it Low.
    Tiers tiers({Database("A", 5500, 9000, JsonMap::Of({{"Other", 8000}})),
                 Database("B", 300, 600, JsonMap::Of({{"Velmora One", 400}}))});
    EXPECT_EQ(tiers.deviceTier->GetTier().CurrentTier, TierType::Normal);
    EXPECT_EQ(tiers.deviceTier->GetTier().DatabaseName, "B");

    // GetTier has been called twice by now, yet the selection is logged once.
    ASSERT_EQ(tiers.log->Names(), std::vector<std::string>{"deviceTierSelected"});
    const LoggedEvent& event = tiers.log->Last("deviceTierSelected");
    EXPECT_EQ(event.Get("Tier"), Any(std::string("Normal")));
    EXPECT_EQ(event.Get("RawModel"), Any(std::string("Velmora One")));
    EXPECT_EQ(event.Get("Passmark"), Any(400));
    EXPECT_EQ(event.Get("MappingInfo"), Any(std::string("PassmarkMapping")));
    EXPECT_EQ(event.Get("DatabaseName"), Any(std::string("B")));
    EXPECT_EQ(event.Get("Threshold"), Any(std::string("300, 600")));
}

TEST_F(TieredPerformance, ScoresThatAreNoThirtyTwoBitNumbersAreUnknown)
{
    // Text is not converted even if it spells a number, and 3e10 exceeds the 32-bit maximum of
    // 2147483647; both give -1, as a missing model does. A fraction is cut off, not rounded:
    // 9000.7 becomes 9000.
    const auto database =
        Database("A", 5500, 9000, JsonMap::Of({{"Text", std::string("9000")}, {"Huge", 3e10}, {"Fraction", 9000.7}}));
    EXPECT_EQ(database->GetPassmark("Text"), -1);
    EXPECT_EQ(database->GetPassmark("Huge"), -1);
    EXPECT_EQ(database->GetPassmark("Missing"), -1);
    EXPECT_EQ(database->GetPassmark("Fraction"), 9000);
}

TEST_F(TieredPerformance, TheFallbackTableNamesOnlyLowAndHigh)
{
    // Without databases the fallback table decides. It holds no score, so the passmark and both
    // thresholds are reported as 0.
    Tiers high({}, JsonMap::Of({{"Velmora One", std::string("High")}}));
    const Tier found = high.deviceTier->GetTier();
    EXPECT_EQ(found.CurrentTier, TierType::High);
    EXPECT_EQ(found.MappingInfo, DeviceToTierMappingInfo::FallbackMapping);
    EXPECT_EQ(found.Passmark, 0);
    EXPECT_EQ(high.log->Last("deviceTierSelected").Get("Threshold"), Any(std::string("0, 0")));
    EXPECT_EQ(high.log->Last("deviceTierSelected").Get("DatabaseName"), Any(std::string("Fallback")));

    // An entry that names neither Low nor High counts as no mapping at all. The result is Low with
    // a passmark of -1, which tells it apart from a Low that the table names.
    Tiers normal({}, JsonMap::Of({{"Velmora One", std::string("normal")}}));
    const Tier fallen = normal.deviceTier->GetTier();
    EXPECT_EQ(fallen.CurrentTier, TierType::Low);
    EXPECT_EQ(fallen.MappingInfo, DeviceToTierMappingInfo::NoMapping);
    EXPECT_EQ(fallen.Passmark, -1);
    EXPECT_EQ(fallen.DatabaseName, "None");
}

TEST_F(TieredPerformance, ThePlayersChoiceOverridesTheScoreAfterARestart)
{
    // A score of 2000 is below 5500, so without a choice by the player this phone is Low.
    const auto lowPhone = [] { return Database("A", 5500, 9000, JsonMap::Of({{"Velmora One", 2000}})); };
    RunInOwnProcess([&] {
        Tiers tiers({lowPhone()});
        EXPECT_EQ(tiers.deviceTier->GetTier().CurrentTier, TierType::Low);
        // Choosing the tier that is already in force changes nothing: no quit and no second event.
        tiers.deviceTier->SetTierAndQuit(TierType::Low);
        EXPECT_EQ(tiers.application->quits, 0);
        EXPECT_EQ(tiers.log->events.size(), 1u);

        tiers.deviceTier->SetTierAndQuit(TierType::High);
        EXPECT_EQ(tiers.application->quits, 1);
        EXPECT_EQ(tiers.log->Last("deviceTierSelected").Get("MappingInfo"), Any(std::string("UserMapping")));
        // The next process can see the choice only if it is on disk before this one ends.
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    RunInOwnProcess([&] {
        Tiers tiers({lowPhone()});
        // The score is the same as before, so High can come only from the stored choice.
        const Tier tier = tiers.deviceTier->GetTier();
        EXPECT_EQ(tier.CurrentTier, TierType::High);
        EXPECT_EQ(tier.MappingInfo, DeviceToTierMappingInfo::UserMapping);
        EXPECT_EQ(tiers.log->Last("deviceTierSelected").Get("DatabaseName"), Any(std::string("UserSelected")));

        // Drops the stored choice; the third process shows that the score decides again.
        tiers.deviceTier->UseDefaultTierAndQuit();
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    RunInOwnProcess([&] {
        Tiers tiers({lowPhone()});
        EXPECT_EQ(tiers.deviceTier->GetTier().MappingInfo, DeviceToTierMappingInfo::PassmarkMapping);
    });
}

} // namespace
} // namespace fizzmere::analytics::tiers
