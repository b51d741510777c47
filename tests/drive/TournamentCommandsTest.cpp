/*
 * Runs the driver's text commands against a started game and compares what they print, and the
 * views they leave, with the tournament's state. One test writes states straight into the
 * tournament cloud and reads them back as a printed line; the other opens the tournament map and
 * closes its popups by command. Both first wait for MainMapView.
 */
#include "engine/time/Clock.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/TournamentMapView.h"
#include "events/tournament/views/TournamentSelectView.h"
#include "game/Game.h"
#include "map/MainMapView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StandInBackend.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "ui/views/UIViewManager.h"

#include <gmock/gmock.h>

namespace fizzmere::drive {
namespace {

class TournamentCommandsTest : public EngineTest
{
protected:
    TournamentCommandsTest() { game::StartGame(); }

    // Output is captured around this one command, so nothing printed by earlier commands gets into
    // the string compared.
    std::string Printed()
    {
        testing::internal::CaptureStdout();
        RunLine(driver, "print tournament");
        return testing::internal::GetCapturedStdout();
    }

    StandInBackend backend;
    Driver driver{false};
};

TEST_F(TournamentCommandsTest, ThePlayersStandingIsPrinted)
{
    RunLine(driver, "wait MainMapView 60");
    EXPECT_EQ(Printed(), "phase=none rank=None position=1 points=0\n");

    auto& cloud = events::TournamentManager::Instance()->Cloud();
    const std::string me = cloud.GetMyOverallScore().deviceId;
    ASSERT_FALSE(me.empty());
    // The player's entry carries the id that the cloud itself reports, which ties the 4200 points
    // to them; the other device's 9000 puts them second.
    cloud.UpdateTournamentState(
        {{.deviceId = "device-a", .scores = {{"0", 9000}}}, {.deviceId = me, .scores = {{"0", 4200}}}}, std::nullopt, 3,
        30000003, 600, 300, Clock::UtcNow(), events::TournamentCloudManager::PresentResult::Unknown);
    EXPECT_EQ(Printed(), "phase=active rank=Gold position=2 points=4200\n");
    // With no scores and -10 in place of 300 the phase turns to closed, and rank, position and
    // points return to what was printed at first.
    cloud.UpdateTournamentState({}, std::nullopt, 3, 0, 600, -10, Clock::UtcNow(),
                                events::TournamentCloudManager::PresentResult::Unknown);
    EXPECT_EQ(Printed(), "phase=closed rank=None position=1 points=0\n");
}

/// The tournament map of a player who has joined none first offers the choice of a rank; closing the popups declines
/// it, as a player would, and the main map comes back rather than the map waiting on the choice for ever.
TEST_F(TournamentCommandsTest, ClosingThePopupsDeclinesTheRankThatTheTournamentMapOffersFirst)
{
    RunLine(driver, "wait MainMapView 60");
    const auto views = ui::UIViewManager::Instance();
    views->FadeAndSwitchView<events::TournamentMapView>();
    RunLine(driver, "wait TournamentSelectView/Close 60");
    // Checked before the popups close, so that the same check at the end shows that closing them
    // joined nothing.
    ASSERT_FALSE(events::TournamentManager::Instance()->Cloud().TournamentJoined());

    RunLine(driver, "close-popups");
    EXPECT_FALSE(views->FindView<events::TournamentSelectView>());
    EXPECT_FALSE(views->FindView<events::TournamentMapView>());
    EXPECT_TRUE(views->FindView<map::MainMapView>());
    EXPECT_FALSE(events::TournamentManager::Instance()->Cloud().TournamentJoined());
}

} // namespace
} // namespace fizzmere::drive
