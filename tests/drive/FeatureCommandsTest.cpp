#include "core/Error.h"
#include "core/json/JsonText.h"
#include "game/Game.h"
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

} // namespace
} // namespace fizzmere::drive
