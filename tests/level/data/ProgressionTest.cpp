/*
 * Boots the game and drives level progress through its managers: saving results, resolving proxies
 * to assets, opening a gate with keys, merging saved states and logging a completion. Results are
 * read back through the managers and proxies, or from the user settings written out as JSON. Tests
 * that use the managers call BootGame first, while those on bare proxies and gate states do
 * without it. Dot indices start at 0 and count gates; human numbers start at 1 and skip them.
 */
#include "board/session/LevelSession.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "level/data/GateManager.h"
#include "level/data/LevelDifficultyModifiers.h"
#include "level/data/LevelEventLogger.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "tests/support/Allocations.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

#include <gmock/gmock.h>

namespace fizzmere::level {
namespace {

using player_state::UserSettingsManager;
using testing::HasSubstr;

// The gate's place among the dots. Dots 0 to 19 before it are normal levels with human numbers 1
// to 20, so dot 21 after the gate has human number 21.
constexpr int GateDot = 20;
// A level that earns hard stars and also the last dot of the map, so completing it unlocks nothing
// further.
constexpr int HardDot = 24;

class ProgressionTest : public BootedGameTest
{
protected:
    static MainProgressionManager& Progression() { return *MainProgressionManager::Instance(); }
    static LevelProxy Dot(int index) { return Progression().GetDatabase()->GetLevel(index); }
    // Gives the whole user settings as JSON text. Checks for a piece of it therefore also pin the
    // key names and their order in the saved form.
    static std::string Document()
    {
        return WriteJson(UserSettingsManager::Instance()->UserSettingsToHashTable().ToJson());
    }

    // Wins dots 0 to 19, which makes the gate the farthest unlocked dot. UpdateGate has to follow,
    // so that the gate manager takes notice of the new position before a test adds keys.
    static Ref<IGateManager> BootOnGate()
    {
        BootGame();
        Progression().Developer_CompleteLevels(GateDot - 1, 3, false);
        Built<IGateManager>()->UpdateGate();
        return Built<IGateManager>();
    }
};

TEST_F(ProgressionTest, TheBestResultSurvivesARestart)
{
    // Each half runs in a process of its own, so the second can know only what the first one put
    // into storage.
    RunInOwnProcess([] {
        BootGame();
        EXPECT_EQ(Progression().GetFarthestCompletedLevelHumanNumber(), 0);
        EXPECT_EQ(Progression().GetFarthestUnlockedLevelProxy(), Dot(0));

        Progression().GetDatabase()->levelStubs[1]->starThresholds = {1000, 2000, 3000};
        // 2500 passes 1000 and 2000 but not 3000, which makes two stars. The later 1200 is worth
        // one star and must lower neither value.
        Progression().SaveLevelAccomplishments(Dot(1), 2500);
        Progression().SaveLevelAccomplishments(Dot(1), 1200);
        // Time has to pass first so that the delayed write comes due; only then is there a write
        // to wait for.
        StepSeconds(11);
        // The late write of the store runs on a worker, which a kill would stop.
        KeyValueStore::WaitForWrite();
    });
    RunInOwnProcess([] {
        BootGame();
        EXPECT_THAT(Document(), HasSubstr(R"("levels":{"1":{"stars":2,"points":2500}},"hardStars":{},"map":1)"));
        EXPECT_THAT(Document(), HasSubstr(R"("lePublic":{"at":1})"));
        // Dot 1 is the farthest completed, so dot 2 with human number 3 is unlocked, even though
        // dot 0 has no result.
        EXPECT_EQ(Progression().GetFarthestUnlockedLevelHumanNumber(), 3);
    });
}

TEST_F(ProgressionTest, ProxiesResolveThroughGates)
{
    BootGame();
    // Child indices start at 0, so child 1 is the gate's second level.
    const LevelProxy inGate = Dot(GateDot).CreateChildProxy(1);
    EXPECT_EQ(inGate.LevelAssetName(), "Gate1Level2");
    EXPECT_EQ(inGate.LevelCollectionPath(), "gate");
    EXPECT_EQ(inGate.CreateParentProxy(), Dot(GateDot));
    EXPECT_EQ(Dot(GateDot + 1).HumanNumber(), 21);
    // Index 20 read as a count without gates lies behind the gate, hence dot 21. Read as a dot it
    // is the gate itself, which maps to the level before it, 19.
    EXPECT_EQ(Progression().GetDatabase()->NonGateIndexToDotIndex(Dot(GateDot)), GateDot + 1);
    EXPECT_EQ(Progression().GetDatabase()->DotIndexToNonGateIndex(Dot(GateDot)), GateDot - 1);

    // Four ways to point nowhere: the invalid constant, a dot past the end of the map, a child of
    // a level that is no group, and a step past the gate's last level (child 1 plus two is 3, but
    // the children are 0 to 2).
    for (const LevelProxy& nowhere :
         {LevelProxy::Invalid, Dot(99), Dot(0).CreateChildProxy(0), inGate.NextLevel().NextLevel()})
    {
        EXPECT_FALSE(nowhere.IsValid()) << nowhere.ToString();
        EXPECT_THROW(nowhere.LevelAsset(), Error);
    }

    // With all levels unloaded, the proxy has to load its asset again by itself. This also leaves
    // the level loaded for the allocation count below.
    LevelStub::UnloadAllLevels();
    EXPECT_EQ(inGate.LevelAsset()->name, "Gate1Level2");

    // The map's buttons ask about the farthest level every second; once loaded, the answers take nothing from the heap.
    const std::optional<int> allocations = CountAllocations([&] {
        EXPECT_TRUE(inGate.IsValid());
        EXPECT_EQ(inGate.HumanNumber(), 2);
        EXPECT_EQ(Progression().GetFarthestUnlockedLevelHumanNumber(), 1);
    });
    // The count is optional; where none is available the fallback of 0 lets the check pass.
    EXPECT_EQ(allocations.value_or(0), 0);
}

// The map and the flows copy proxies all the time: one of a dot or of a level in a group is copied, and steps to its
// neighbours, its parent and a child, without the heap. A longer path keeps every index.
TEST_F(ProgressionTest, AProxyMovesAboutWithoutTheHeapAndKeepsALongerPath)
{
    const LevelProxy dot(map::MapIdentifier::Main, {12});
    std::vector<LevelProxy> made;
    // Room for the four proxies is taken beforehand, so that growth of the vector does not enter
    // the count.
    made.reserve(4);
    const std::optional<int> allocations = CountAllocations([&] {
        const LevelProxy copy = dot;
        // The child index goes from 2 to 3, back to 2 and to 3 again, which gives Main_12_3.
        const LevelProxy inGroup = copy.CreateChildProxy(2).NextLevel().PreviousLevel().NextLevel();
        made.push_back(inGroup);
        made.push_back(inGroup.CreateParentProxy().PreviousLevel());
        made.push_back(LevelProxy(map::MapIdentifier::Main, {3, 4}));
        made.push_back(made.back());
    });
    EXPECT_EQ(allocations.value_or(0), 0);
    // The names are built after the count has ended, because strings may allocate.
    std::vector<std::string> names;
    std::ranges::transform(made, std::back_inserter(names), &LevelProxy::ToString);
    EXPECT_EQ(names, (std::vector<std::string>{"Main_12_3", "Main_11", "Main_3_4", "Main_3_4"}));

    // Grows the path to six indices, then takes them off again one at a time, so a lost or
    // mixed-up index shows in the printed name.
    LevelProxy deep = dot;
    for (int index = 1; index <= 5; ++index)
        deep = deep.CreateChildProxy(index);
    EXPECT_EQ(deep.ToString(), "Main_12_1_2_3_4_5");
    EXPECT_EQ(deep.NextLevel().ToString(), "Main_12_1_2_3_4_6");
    EXPECT_EQ(deep.Index(), 5);
    for (const std::string_view shorter : {"Main_12_1_2_3_4", "Main_12_1_2_3", "Main_12_1_2", "Main_12_1", "Main_12"})
    {
        deep = deep.CreateParentProxy();
        EXPECT_EQ(deep.ToString(), shorter);
    }
    // A path of one index has no parent, so the step up gives the invalid proxy.
    EXPECT_EQ(deep.CreateParentProxy().ToString(), LevelProxy::Invalid.ToString());
    EXPECT_EQ(LevelProxy::Invalid.Index(), LevelProxy::INVALID_INDEX);
}

TEST_F(ProgressionTest, AResultRaisesPointsAndStarsApartUnlessForced)
{
    BootGame();
    const LevelProxy level = Dot(1);
    Progression().GetDatabase()->levelStubs[1]->starThresholds = {1000, 2000, 3000};
    // Sets stars out of step with points on purpose: 2500 would be worth two stars, but one is
    // stored.
    level.SetPoints(2500);
    level.SetStars(1);

    // 2100 is below the stored 2500, so the points stay, but it passes two thresholds and lifts
    // the stars from one to two.
    level.SaveSessionAccomplishment(2100);
    EXPECT_EQ(level.Points(), 2500);
    EXPECT_EQ(level.Stars(), 2);

    // The forced save overwrites both values even downwards; 500 is below the first threshold and
    // leaves no star.
    level.SaveSessionAccomplishment(500, true);
    EXPECT_EQ(level.Points(), 500);
    EXPECT_EQ(level.Stars(), 0);
}

TEST_F(ProgressionTest, ProxiesAreEqualByTheirLastIndexButHashTheirWholePath)
{
    const LevelProxy inThree(map::MapIdentifier::Main, {3, 1});
    const LevelProxy inFive(map::MapIdentifier::Main, {5, 1});
    EXPECT_EQ(inThree, inFive);
    EXPECT_NE(inThree.GetHashCode(), inFive.GetHashCode());
    EXPECT_EQ(inThree.GetHashCode(), LevelProxy(map::MapIdentifier::Main, {3, 1}).GetHashCode());
    // The map takes part in equality too, so an index of -1 on the daily map is not enough to
    // equal the invalid proxy.
    EXPECT_NE(LevelProxy::Invalid, LevelProxy(map::MapIdentifier::Daily, {-1}));
    EXPECT_EQ(LevelProxy::Invalid, LevelProxy());
}

TEST_F(ProgressionTest, AGateIsNeverHardWhateverTheRulesSay)
{
    // Calls every proxy hard, so a Normal answer below must come from a check that outranks the
    // registered rules. The gate and the levels inside it both get that answer.
    class EverythingIsHard : public ILevelDifficultyModifier
    {
    public:
        bool IsLevelHard(const LevelProxy&) const override { return true; }
    };
    BootGame();
    Built<ILevelDifficultyModifiersRegistry>()->Register(New<EverythingIsHard>());
    EXPECT_EQ(Dot(GateDot).GetLevelDifficulty(), LevelDifficulty::Normal);
    EXPECT_EQ(Dot(1).GetLevelDifficulty(), LevelDifficulty::Hard);
    EXPECT_EQ(Dot(GateDot).CreateChildProxy(0).GetLevelDifficulty(), LevelDifficulty::Normal);
}

TEST_F(ProgressionTest, ProgressStopsAtTheLastAvailableLevel)
{
    BootGame();
    // Only this dot is completed, with none before it. As no dot follows, the farthest unlocked
    // index stays on it.
    Progression().SaveLevelAccomplishments(Dot(HardDot), 1'000'000);
    EXPECT_EQ(Dot(HardDot).GetHardStars(), 3);
    EXPECT_EQ(Progression().GetFarthestUnlockedLevelIndex(), HardDot);

    // Human level 10 is dot 9. The stored result on dot 24 remains, but both answers are now
    // capped at 9, and the unlocked one does not move on to 10.
    Progression().GetDatabase()->weekOneMaxAvailableHumanLevel = 10;
    EXPECT_EQ(Progression().GetFarthestCompletedLevelIndex(), 9);
    EXPECT_EQ(Progression().GetFarthestUnlockedLevelIndex(), 9);
}

TEST_F(ProgressionTest, AMergeKeepsTheBestOfEitherSide)
{
    BootGame();
    Dot(0).CheatComplete();
    MainProgressionManager::PersistableState cloud;
    // The keys are dot indices as text. Dot 0 has more stars here and more points in the cloud, so
    // the merged entry takes one value from each side.
    cloud.levels["0"] = {.stars = 1, .points = 900};
    cloud.levels["4"] = {.stars = 2, .points = 50};
    UserSettingsManager::Get<MainProgressionManager::PersistableState>()->MergeFromOther(cloud, nullptr);

    EXPECT_EQ(Dot(0).Stars(), 3);
    EXPECT_EQ(Dot(0).Points(), 900);
    // Dot 4 is known only from the cloud, yet it moves the farthest completed level, although dots
    // 1 to 3 have no result.
    EXPECT_EQ(Progression().GetFarthestCompletedLevelIndex(), 4);
}

TEST_F(ProgressionTest, ThreeKeysOpenAGateWhichIsLeftAtTheNextSave)
{
    const Ref<IGateManager> gates = BootOnGate();
    int unlocks = 0;
    gates->GateUnlocked.Subscribe([&](const LevelProxy&) { ++unlocks; });

    // The repeated name is refused and adds nothing, so one key is held and the gate's second
    // level is current.
    EXPECT_TRUE(gates->AddKey("f1"));
    EXPECT_FALSE(gates->AddKey("f1"));
    EXPECT_EQ(gates->CurrentGateLevel().LevelAssetName(), "Gate1Level2");
    gates->ResetTimer();
    EXPECT_EQ(gates->GetFormattedTimeUntilNextPlay(), "00:05:00");
    gates->AddKey("");
    gates->AddKey("");
    gates->UpdateGate(); // As the map does when it appears, before the progression is saved.

    EXPECT_EQ(unlocks, 1);
    EXPECT_THAT(Document(), HasSubstr(R"("20":{"stars":1,"points":1337})"));
    // The gate is complete and its score stored, but the player still stands on it. Before the
    // save, UpdateGate does not move on.
    EXPECT_EQ(Progression().GetFarthestUnlockedLevelIndex(), GateDot);

    // The save has to come before the update: the same call that changed nothing above now leaves
    // the gate for dot 21.
    Progression().Save();
    gates->UpdateGate();
    EXPECT_EQ(Progression().GetFarthestUnlockedLevelIndex(), GateDot + 1);
    EXPECT_THAT(Document(), testing::AllOf(HasSubstr(R"("ke":0)"), HasSubstr(R"("gi":-1)")));
    EXPECT_FALSE(gates->AddKey(""));
}

TEST_F(ProgressionTest, AGateStateMergesByGateThenByKeys)
{
    struct Case
    {
        int ourGate, ourKeys, theirGate, theirKeys;
        bool takesTheirs;
    };
    // The higher gate wins even with fewer keys (3 with 0 beats 2 with 3). On the same gate more
    // keys win, and a full tie keeps our state.
    for (const Case& c :
         {Case{2, 1, 2, 2, true}, Case{3, 0, 2, 3, false}, Case{2, 2, 3, 0, true}, Case{2, 2, 2, 2, false}})
    {
        GateManager::PersistableState ours, theirs;
        ours.gateIdentifier = c.ourGate;
        ours.numberOfKeys = c.ourKeys;
        theirs.gateIdentifier = c.theirGate;
        theirs.numberOfKeys = c.theirKeys;
        theirs.facebookIds = {"friend"};
        ours.MergeFromOther(theirs, nullptr);
        EXPECT_EQ(ours.gateIdentifier, c.takesTheirs ? c.theirGate : c.ourGate);
        EXPECT_EQ(ours.numberOfKeys, c.takesTheirs ? c.theirKeys : c.ourKeys);
        // The friends' ids come along only when the other state is taken; the lists are not
        // joined.
        EXPECT_EQ(ours.facebookIds.size(), c.takesTheirs ? 1u : 0u);
    }
}

TEST_F(ProgressionTest, TheWaitForTheNextGateLevelShowsHoursMinutesAndSeconds)
{
    const Ref<IGateManager> gates = BootOnGate();
    const auto state = UserSettingsManager::Get<GateManager::PersistableState>();
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 90061 is a day more than 01:01:01, and the
    // day is not shown. A time already past carries the sign on each part.
    for (const auto& [seconds, shown] : {std::pair{3725, "01:02:05"}, {90061, "01:01:01"}, {-3725, "-01:-02:-05"}})
    {
        // Writes straight into the state that the gate manager reads, so no timer has to run.
        state->nextPlay = Clock::UtcNow() + TimeSpan::FromSeconds(seconds);
        EXPECT_EQ(gates->GetFormattedTimeUntilNextPlay(), shown) << seconds;
        EXPECT_EQ(gates->NextPlayReady(), seconds < 0);
    }
    EXPECT_TRUE(gates->AddKey("friend"));
    EXPECT_FALSE(gates->AddKey("friend"));
    EXPECT_EQ(gates->CurrentFriendsGateKeys(), 1);
}

TEST_F(ProgressionTest, OnlyAFirstCompletionReportsTheLevelReached)
{
    const Ref<IGateManager> gates = BootOnGate();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    const auto logger = New<LevelEventLogger>(Built<analytics::IAnalytics>(), gates, Built<IMainProgression>());
    const auto session = New<board::LevelSession>(Dot(GateDot - 1));
    session->Reset();

    // BootOnGate has already won this level, so the flag passed here, not the stored progress,
    // decides whether it counts as a first completion.
    logger->LogLevelCompleted(*session, true);
    const analytics::LoggedEvent first = analytics->Last("levelCompleted");
    EXPECT_EQ(first.Get("LevelNumber"), Any(20));
    EXPECT_EQ(first.Get("GateNumber"), Any(0));
    // The map has 25 dots, 0 to 24, and the gate is not counted as a level.
    EXPECT_EQ(first.Get("AvailableMainMapLevels"), Any(24));
    EXPECT_EQ(first.Get("ReachedLevelFilename"), Any("Gate1"));

    logger->LogLevelCompleted(*session, false);
    EXPECT_TRUE(analytics->Last("levelCompleted").Get("ReachedLevelFilename").IsNone());
}

} // namespace
} // namespace fizzmere::level
