#include "level/flows/GateLevelFlow.h"

#include "analytics/client/IAnalytics.h"
#include "level/data/GateManager.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapView.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {
namespace {

class GateLevelFlowTest : public GameScreenTest
{
protected:
    /// Boots on the gate's last level with every level before the gate won and two of its keys held; gives the gate's
    /// index.
    int StandBeforeTheGateWithTwoKeys() { return StandBeforeTheGate("Levels/Gate1Level3", 2); }

    /// Boots on that level of the gate with every level before the gate won and that many of its keys held; gives
    /// the gate's index.
    int StandBeforeTheGate(std::string asset, int keys)
    {
        BootWith({.moves = 1, .asset = std::move(asset)});
        int gateIndex = 0;
        while (!As<GateMetaData>(MainLevel(gateIndex).GetLevelMetaData()))
            ++gateIndex;
        MainProgressionManager::Instance()->Developer_CompleteLevels(gateIndex - 1, 1, false);
        const Ref<IGateManager> gates = Built<IGateManager>();
        gates->UpdateGate();
        for (int key = 0; key < keys; ++key)
            gates->AddKey({});
        return gateIndex;
    }

    /// Starts the gate's flow and plays on through its start view to the board's first move.
    void StartTheGateLevel()
    {
        Flow::Start(New<GateLevelFlow>());
        WaitForView("LevelStartView");
        Tap("LevelStartView/Play");
        WaitForFirstMove();
    }

    /// Wins the started level with its one move and leaves the result view; false when the level never ended won.
    bool WinAndLeaveTheResult()
    {
        player.TapCell(YellowGroup);
        if (!StepUntil([] { return Session().State() == SessionState::Completed; }))
            return false;
        StepSeconds(6);
        Tap("GameViewResult/Buttons");
        return true;
    }
};

TEST_F(GateLevelFlowTest, TheThirdKeyOpensTheGateAndNoMainLevelGetsThePoints)
{
    const int gateIndex = StandBeforeTheGateWithTwoKeys();
    const Ref<MainProgressionManager> progression = MainProgressionManager::Instance();
    const Ref<IGateManager> gates = Built<IGateManager>();
    const int pointsOfTheNamesake = MainLevel(2).Points();
    // Each storing of the gate's score announces the opening.
    int unlocks = 0;
    gates->GateUnlocked.Subscribe([&](const LevelProxy&) { ++unlocks; });
    const RecordingAnalytics recorded(*Built<analytics::IAnalytics>());

    StartTheGateLevel();
    Session().AddPoints(1'000'000);
    ASSERT_TRUE(WinAndLeaveTheResult());
    ASSERT_TRUE(StepUntil([&] { return gates->CurrentGateComplete(); }));
    EXPECT_EQ(progression->GetFarthestUnlockedLevelIndex(), gateIndex) << "the gate has yet to be seen to open";
    EXPECT_EQ(MainLevel(2).Points(), pointsOfTheNamesake);

    WaitForView("GateView");
    EXPECT_EQ(progression->GetFarthestUnlockedLevelIndex(), gateIndex);
    // Shown by the flow, the gate view says so.
    const auto shown = std::ranges::find_if(recorded.events, [](const analytics::LoggedEvent& event) {
        return event.name == "viewShown" && event.Get("ViewName").GetOr<std::string>({}) == "GateView";
    });
    ASSERT_NE(shown, recorded.events.end());
    EXPECT_EQ(shown->Get("ViewParams").GetOr<std::string>({}), Any(true).ToString());
    WaitForView("GateUnlockedView");
    SaveScreenshot("GateUnlocked");
    EXPECT_EQ(progression->GetFarthestUnlockedLevelIndex(), gateIndex + 1);
    EXPECT_EQ(MainLevel(gateIndex).Points(), GateManager::GATE_COMPLETE_POINTS);
    EXPECT_FALSE(gates->PlayerOnGate());
    EXPECT_EQ(gates->CurrentGateKeys(), 0);

    Tap("GateUnlockedView/OK");
    ASSERT_TRUE(StepUntil([] { return !Flow::Current(); }));
    EXPECT_EQ(progression->GetFarthestUnlockedLevelIndex(), gateIndex + 1);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(GateLevelFlowTest, AGateLeftBeforeItIsSeenToOpenStillLetsThePlayerOn)
{
    const int gateIndex = StandBeforeTheGateWithTwoKeys();
    const Ref<MainProgressionManager> progression = MainProgressionManager::Instance();
    const Ref<IGateManager> gates = Built<IGateManager>();

    StartTheGateLevel();
    ASSERT_TRUE(WinAndLeaveTheResult());
    ASSERT_TRUE(StepUntil([&] { return gates->CurrentGateComplete(); }));

    Flow::TerminateQueue();
    EXPECT_EQ(progression->GetFarthestUnlockedLevelIndex(), gateIndex + 1);
}

TEST_F(GateLevelFlowTest, AKeyThatLeavesTheGateShutOffersTheGateAgainOnTheMap)
{
    StandBeforeTheGate("Levels/Gate1Level1", 0);
    const Ref<IGateManager> gates = Built<IGateManager>();

    StartTheGateLevel();
    ASSERT_TRUE(WinAndLeaveTheResult());
    ASSERT_TRUE(StepUntil([] { return !Flow::Current(); }));
    EXPECT_EQ(gates->CurrentGateKeys(), 1);
    EXPECT_FALSE(gates->CurrentGateComplete());
    // Once the map's own offers are done, it opens the gate again.
    const Weak<map::MainMapView> map = ui::UIViewManager::Instance()->FindView<map::MainMapView>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->LevelToShowAtStartup(), gates->GetCurrentGate());
    EXPECT_EQ(map->LevelFocused(), gates->GetCurrentGate());
}

} // namespace
} // namespace fizzmere::level
