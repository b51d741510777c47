#include "engine/settings/Settings.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ConstantsProvider.h"
#include "game/boot/RequestControl.h"
#include "platform/device/Activity.h"
#include "runtime/random/RandomHelper.h"
#include "runtime/store_launcher/BuildProperties.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"

namespace fizzmere::game {
namespace {

using namespace foundation;
using Smoke = BootedGameTest;
using GameBoot = BootedGameTest;

TEST_F(Smoke, TheGameBootsAndRuns)
{
    EXPECT_TRUE(RequestControl::IsRequestsBlocked);
    BootGame();

    EXPECT_FALSE(RequestControl::IsRequestsBlocked);
    EXPECT_TRUE(ManagerRepository::Get<runtime::ISystemInfo>() == ManagerRepository::Get<runtime::SystemInfo>());
    EXPECT_TRUE(runtime::RandomHelper::RandomPortrait(2));
    EXPECT_GT(Built<runtime::IBuildProperties>()->GetBuildId(), 0);
    StepSeconds(1);
}

TEST_F(GameBoot, RemembersWhetherThePreviousRunCompletedIt)
{
    const auto expectPrevious = [](bool completed) {
        RunInOwnProcess([=] {
            BootGame();
            EXPECT_EQ(Built<IApplicationLifeCycleEvents>()->DidCompleteBootstrappingPreviousSession(), completed);
            Engine::Shutdown();
        });
    };
    expectPrevious(false);
    expectPrevious(true);

    ChildProcess killed([] {
        StartBoot();
        Step(5);
        std::raise(SIGKILL);
    });
    EXPECT_EQ(killed.Wait(), 128 + SIGKILL);
    expectPrevious(false);
}

TEST_F(GameBoot, DropsAResumeThatComesBeforeItHasCompleted)
{
    StartBoot();
    Step();
    const auto events = Built<IApplicationLifeCycleEvents>();
    int foregrounds = 0;
    bool completed = false;
    events->ApplicationWillEnterForeground.Subscribe([&] { ++foregrounds; });
    events->BootCompleted.Subscribe([&] { completed = true; });

    platform::Activity::MoveToBackground();
    platform::Activity::MoveToForeground();
    Step(Boot::LoadingStepCount);
    EXPECT_FALSE(completed);
    Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(foregrounds, 0);

    platform::Activity::MoveToBackground();
    platform::Activity::MoveToForeground();
    EXPECT_EQ(foregrounds, 1);
}

TEST_F(GameBoot, DeploymentConstantsAreSettings)
{
    Settings::Set("ONESIGNAL_APP_ID", "from-the-settings");
    BootGame();

    const auto constants = Built<ConstantsProvider>();
    EXPECT_EQ(constants->GetConstantValue("ONESIGNAL_APP_ID"), "from-the-settings");
    EXPECT_EQ(constants->GetConstantValue("SHARED_GAME_SECRET").size(), 36u);
    EXPECT_EQ(constants->GetConstantValue("EMBRACE_SYMBOL_UPLOAD_TOKEN"), "");
    EXPECT_ANY_THROW(constants->GetConstantValue("UNKNOWN"));
}

TEST(NestedEnabler, NeedsOneEnableForEachDisableButBanksNone)
{
    const NestedEnabler on(true);
    EXPECT_FALSE(on + true + false);
    EXPECT_FALSE(on + false + false + true);
    EXPECT_TRUE(on + false + false + true + true);
}

} // namespace
} // namespace fizzmere::game
