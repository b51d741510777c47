#include "core/Error.h"
#include "core/json/JsonText.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/Game.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/bonus_drops/BonusDropMapButton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StandInBackend.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <gmock/gmock.h>

namespace fizzmere::drive {
namespace {

/// The whole game, as the driver plays it, against a backend that schedules a day's dummy feature.
class FeatureCommandsTest : public EngineTest
{
protected:
    FeatureCommandsTest()
    {
        backend.ScheduleFeature(
            *ParseJsonMap(R"({"id": "dummy-{n}", "type": "dummy", "every": 86400, "from": -60, "lasting": 86400})"));
        game::StartGame();
    }

    StandInBackend backend;
    Driver driver{false};
};

TEST_F(FeatureCommandsTest, WaitForAFeatureToStartAndPrintWhatRuns)
{
    RunLine(driver, "expect feature dummy active");
    RunLine(driver, "expect feature level-release none");
    testing::internal::CaptureStdout();
    RunLine(driver, "print features");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "features=dummy:dummy-0\n");
    EXPECT_THROW(RunLine(driver, "expect feature dummy running"), Error);
}

/// The bonus drops' button waits for the mark that their explanation was seen, which only the saved state of an earlier
/// game brings; the driver merges it as such, and the map shows the button.
TEST_F(FeatureCommandsTest, TheBonusDropsButtonShowsOnceTheMarkOfTheirExplanationIsMerged)
{
    for (const char* line : {"story", "wait LevelStartView", "settle", "back", "settle", "skip-to-level 12"})
        RunLine(driver, line);
    const auto drops = foundation::ManagerRepository::Get<meta::BonusDropManager>();
    ASSERT_TRUE(drops->ArePresentsEnabled());
    const auto shown = [] {
        const auto button = Scene::FindComponent<meta::BonusDropMapButton>(Inactive::Include);
        return button && button->Owner()->IsActiveInHierarchy();
    };
    RunLine(driver, "frames 60");
    EXPECT_FALSE(shown());

    RunLine(driver, "bonus-drops explained");
    RunLine(driver, "frames 60");
    EXPECT_TRUE(drops->HasSeenExplanation());
    EXPECT_TRUE(shown());
}

} // namespace
} // namespace fizzmere::drive
