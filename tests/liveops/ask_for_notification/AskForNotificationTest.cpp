/*
 * Checks when the player is asked about notifications and what each answer leaves behind. The rule
 * tests put a controller on a fake push service and feed it level numbers, while the popup tests
 * boot the game, run the idle placement and tap the real view. Both meet in the stored
 * preferences: the last level used and the acceptance flag decide whether the question may come
 * again.
 */
#include "ads/placements/Placement.h"
#include "device/push/IPushNotification.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "game/boot/providers/MainLevelsAdaptor.h"
#include "liveops/ask_for_notification/AskForNotificationView.h"
#include "liveops/ask_for_notification/AskForNotifications.h"
#include "platform/device/NativeAlert.h"
#include "platform/push/PushService.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::liveops::ask_for_notification {
namespace {

using runtime::VelmoraPlayerPrefs;

// Registering merely counts up and leaves registered as the test set it. After an acceptance the
// device thus still looks unregistered, and the stored acceptance has to end the question by
// itself.
struct Push : device::push::IPushNotification
{
    bool registered = false;
    int registrations = 0;

    bool ShouldAskForPermission() const override { return registrations == 0; }
    bool IsRegisteredForNotifications() const override { return registered; }
    std::string GetPlayerId() const override { return {}; }
    void RegisterForPush() override { ++registrations; }
    void RegisterTagsProvider(Ref<device::push::IPushTagProvider>) override {}
    void EnableSubscription() override {}
    void DisableSubscription() override {}
    std::string GetToken() const override { return {}; }
};

// Level indexes start at 0 and human numbers at 1, so human level 1 is index 0.
struct Levels : game::IMainLevels
{
    int farthestHumanNumber = 1;
    int GetFarthestUnlockedLevelIndex() const override { return farthestHumanNumber - 1; }
    int GetHumanNumberFromLevelIndex(int levelIndex) const override { return levelIndex + 1; }
};

class AskForNotificationRules : public EngineTest
{
protected:
    // First due at level 10, then every 5 levels.
    Ref<FixedConfigGetter<AskForNotificationConfig>> config =
        New<FixedConfigGetter<AskForNotificationConfig>>(AskForNotificationConfig{10, 5});
    Ref<Push> push = New<Push>();
    Ref<AskForNotifications> asker = New<AskForNotifications>(config, New<PersistedNotificationData>(), push);
    Ref<AskForNotificationController> controller = New<AskForNotificationController>(asker, New<Levels>(), nullptr);

    // ShouldShow is more than a query: when it says yes it also stores the level. The order and
    // the repeats in the list therefore matter, and successive calls within a test build on each
    // other.
    std::vector<int> AskedAt(std::initializer_list<int> levels)
    {
        std::vector<int> asked;
        for (const int level : levels)
            if (controller->ShouldShow(level))
                asked.push_back(level);
        return asked;
    }
};

TEST_F(AskForNotificationRules, AsksAtTheRequiredLevelAndEveryStepAfterItOncePerLevel)
{
    // 9 is below the required level, the second 10 is already used up, and 12 to 14 lie between
    // steps. 15 and 20 are 5 and 10 past the required 10.
    EXPECT_THAT(AskedAt({9, 10, 10, 12, 13, 14, 15, 20}), testing::ElementsAre(10, 15, 20));
    EXPECT_EQ(VelmoraPlayerPrefs::GetInt(PersistedNotificationData::LastLevelKey), 20);
}

TEST_F(AskForNotificationRules, AStepOf1AsksAtEveryNewLevelAndBelow1Never)
{
    // The section is swapped under a living controller, so the rules have to read the
    // configuration at each call. With {3, 0} levels 6 and 7 are past the required level, yet a
    // step below 1 turns the question off.
    config->section = {3, 1};
    EXPECT_THAT(AskedAt({2, 3, 4, 4, 5}), testing::ElementsAre(3, 4, 5));
    config->section = {3, 0};
    EXPECT_THAT(AskedAt({6, 7}), testing::IsEmpty());
    config->section = {};
    EXPECT_THAT(AskedAt({8}), testing::IsEmpty()) << "the defaults never ask";
}

TEST_F(AskForNotificationRules, AcceptingOrARegisteredDeviceEndsTheQuestion)
{
    // A refusal because of registration must not use up the level. Since 0 is still stored, the
    // last check below cannot pass on account of an old level: the acceptance alone silences 10,
    // 15 and 20.
    push->registered = true;
    EXPECT_THAT(AskedAt({10, 15}), testing::IsEmpty());
    EXPECT_EQ(VelmoraPlayerPrefs::GetInt(PersistedNotificationData::LastLevelKey), 0) << "the level is left as it was";

    push->registered = false;
    asker->UserNotificationAcceptance();
    EXPECT_TRUE(VelmoraPlayerPrefs::GetBool(PersistedNotificationData::AcceptedKey));
    EXPECT_EQ(push->registrations, 1);
    EXPECT_THAT(AskedAt({10, 15, 20}), testing::IsEmpty()) << "whatever the system answered";
}

class AskForNotificationPopup : public BootedGameTest
{
protected:
    // The presenter and the configuration are put in place before the boot, so the game starts
    // with both. The presenter plays the system prompt: it notes the title and presses Allow.
    // LevelRequired 1 makes a new player due at once.
    void SetUp() override
    {
        platform::NativeAlert::SetPresenter([this](const platform::Alert& alert) -> std::optional<std::string> {
            prompts.push_back(alert.title);
            return std::string(platform::PushServiceStandIn::AllowButton);
        });
        OverrideConfiguration("AskForNotifications", R"({"LevelRequired": 1, "RepeatStep": 5})");
        BootGame();
    }

    void TearDown() override
    {
        // The presenter captures this fixture, so it is taken out before the fixture goes away.
        platform::NativeAlert::SetPresenter(nullptr);
        BootedGameTest::TearDown();
    }

    // Starts the idle placement and returns its fiber, which ends once the placement is through.
    // With the popup open that takes a tap, so tests wait on the fiber after tapping. The
    // placement's own result is dropped.
    static Ref<Fiber> RunIdlePlacement()
    {
        return New<Fiber>(foundation::ManagerRepository::Get<ads::IPlacementRunner>()->Run(
            ads::Placements::MapIdle, New<EnumeratorResult<bool>>()));
    }

    std::vector<std::string> prompts;
};

TEST_F(AskForNotificationPopup, AcceptingAsksTheSystemOnceAndTheQuestionNeverReturns)
{
    const auto placement = RunIdlePlacement();
    SettleViews();
    ASSERT_TRUE(Scene::FindComponent<AskForNotificationView>()) << "level 1 is due at once";
    // Allow in the game's view comes first, and the system prompt follows from it; prompts must
    // then hold exactly that one title.
    Tap("AskForNotificationView/Allow");
    ASSERT_TRUE(StepUntil([&] { return placement->IsTerminated(); }));
    SettleViews();
    EXPECT_FALSE(Scene::FindComponent<AskForNotificationView>()) << "closed and destroyed";
    EXPECT_TRUE(Built<IAskForNotifications>()->HasUserAcceptedNotifications());
    EXPECT_EQ(prompts, std::vector<std::string>{std::string(platform::PushServiceStandIn::PromptTitle)});

    // Without the stored level, level 1 would be due again, so the second run stays quiet because
    // of the acceptance flag alone.
    VelmoraPlayerPrefs::DeleteKey(PersistedNotificationData::LastLevelKey);
    const auto again = RunIdlePlacement();
    ASSERT_TRUE(StepUntil([&] { return again->IsTerminated(); }));
    EXPECT_FALSE(Scene::FindComponent<AskForNotificationView>());
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(AskForNotificationPopup, DismissingStoresOnlyTheLevel)
{
    const auto placement = RunIdlePlacement();
    SettleViews();
    // The level is stored although the player declined, which keeps the question away until the
    // next step. The system prompt is not spent.
    Tap("AskForNotificationView/NotNow");
    ASSERT_TRUE(StepUntil([&] { return placement->IsTerminated(); }));
    EXPECT_FALSE(Built<IAskForNotifications>()->HasUserAcceptedNotifications());
    EXPECT_EQ(Built<IAskForNotifications>()->LastLevelUsedForNotification(), 1);
    EXPECT_TRUE(prompts.empty());
}

} // namespace
} // namespace fizzmere::liveops::ask_for_notification
