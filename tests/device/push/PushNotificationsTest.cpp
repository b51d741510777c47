/*
 * Tests push registration, from the permission prompt through the stored answer to the analytics
 * events, and the handling of arriving pushes and tags. The fixture answers the prompt itself and
 * wires one run of the manager; a second Start plays a restart on the same stored data. The push
 * service is one shared instance that lives on across the runs of a test, so a permission changed
 * there between two runs meets the next one at its start. What waits for the end of boot happens
 * only when the test raises BootCompleted.
 */
#include "device/push/OneSignalAuthorizationService.h"
#include "device/push/OneSignalManager.h"
#include "device/push/PushAnalytics.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ManagerRepository.h"
#include "platform/device/NativeAlert.h"
#include "platform/notifications/NotificationDisplay.h"
#include "platform/push/PushService.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::device::push {
namespace {

using platform::PushPermission;
using platform::PushServiceStandIn;
using testing::ElementsAre;

struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

/// Lets a test start the game again in the same process.
struct NextRun : runtime::SingleInstance<OneSignalManager>
{
    // Deriving from the base gives access to ResetInstance, which makes room for the next manager
    // in a class meant to have one instance per process.
    static void Allow() { ResetInstance(); }
};

struct Tags : IPushTagProvider
{
    std::map<std::string, std::string> GetTags() override { return {{"level", "12"}}; }
};

class PushNotifications : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Plays the user: notes the title and presses the button held in answer. That field is
        // read when the prompt appears, so a test may still change it after Start.
        platform::NativeAlert::SetPresenter([this](const platform::Alert& alert) -> std::optional<std::string> {
            prompts.push_back(alert.title);
            return answer;
        });
    }

    void TearDown() override
    {
        // The presenter holds a pointer to this fixture, so it has to go before the fixture does.
        platform::NativeAlert::SetPresenter(nullptr);
        EngineTest::TearDown();
    }

    /// One run, wired as the game's boot wires it; the earlier run is gone first.
    void Start()
    {
        manager = nullptr;
        NextRun::Allow();
        lifeCycle = New<LifeCycle>();
        // The names are the same for each run, so a restart finds what the earlier run stored.
        const auto storage = New<runtime::LocalStorageJSONObject<OneSignalAuthorizationService::Data>>(
            New<runtime::PlayerPrefsUnsignedString>("OneSignal", "OneSignalPushNotificationServiceData"));
        const auto authorization = New<OneSignalAuthorizationService>(storage, lifeCycle);
        // The analytics service and the manager share one authorization object and so work from
        // the same state.
        analyticsService = New<AnalyticsService>(authorization, analytics);
        analyticsService->Initialize();
        manager = New<OneSignalManager>("app", lifeCycle, authorization, New<AnalyticsReporter>(analytics));
    }

    void Ask()
    {
        manager->RegisterForPush();
        // The answer may take some frames to come through, so the checks wait for these steps.
        Step(2);
    }

    int Count(std::string_view name) const { return static_cast<int>(std::ranges::count(analytics->Names(), name)); }

    static std::string StoredPlayerId() { return runtime::VelmoraPlayerPrefs::GetString("OneSignalManagerPlayerId"); }

    std::optional<std::string> answer = std::string(PushServiceStandIn::AllowButton);
    std::vector<std::string> prompts;
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<LifeCycle> lifeCycle;
    Ref<AnalyticsService> analyticsService;
    Ref<OneSignalManager> manager;
};

TEST_F(PushNotifications, ADeniedPromptIsAnsweredForGoodAcrossRestarts)
{
    Start();
    EXPECT_FALSE(manager->IsRegisteredForNotifications());
    EXPECT_TRUE(manager->ShouldAskForPermission());
    EXPECT_EQ(manager->GetPlayerId(), "");

    answer = std::string(PushServiceStandIn::DenyButton);
    Ask();
    EXPECT_THAT(prompts, ElementsAre("\"Fizzmere\" would like to send you notifications"));
    EXPECT_FALSE(manager->ShouldAskForPermission());
    EXPECT_FALSE(manager->IsRegisteredForNotifications());
    EXPECT_EQ(manager->GetToken(), "");
    // A refusal leaves the player with an id but without a token.
    EXPECT_EQ(manager->GetPlayerId(), PushServiceStandIn::Instance().PushSubscription()->id);
    EXPECT_FALSE(manager->GetPlayerId().empty());

    // Asks twice more, once in the same run and once after a restart, and the number of prompts
    // stays at 1. That the player was asked is what counts, and it is read back from storage.
    Ask();
    Start();
    Ask();
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(Count("notificationsRegistered"), 0);
}

TEST_F(PushNotifications, AnAllowedPromptRegistersAndReportsTheToken)
{
    Start();
    Ask();
    EXPECT_TRUE(manager->IsRegisteredForNotifications());
    const std::string token = PushServiceStandIn::Instance().PushSubscription()->token;
    EXPECT_EQ(manager->GetToken(), token);
    EXPECT_EQ(StoredPlayerId(), manager->GetPlayerId());
    // At least one, so the test does not fix how often a registration is reported. The token goes
    // out as AndroidRegistrationId, while PushNotificationToken stays empty.
    ASSERT_GE(Count("notificationsRegistered"), 1);
    EXPECT_EQ(analytics->Last("notificationsRegistered").Get("AndroidRegistrationId"), Any(token));
    EXPECT_EQ(analytics->Last("notificationsRegistered").Get("PushNotificationToken"), Any());
}

// The system's own settings allowed notifications before the game ever asked.
TEST_F(PushNotifications, ADeviceThatAllowsThemAlreadyIsRegisteredAtStart)
{
    // Changed before Start, so the manager finds the permission already there and has no need of a
    // prompt.
    PushServiceStandIn::Instance().ChangePermission(PushPermission::Authorized);
    Start();
    EXPECT_TRUE(manager->IsRegisteredForNotifications());
    EXPECT_FALSE(manager->ShouldAskForPermission());
    EXPECT_FALSE(StoredPlayerId().empty());
    lifeCycle->BootWasCompleted();
    EXPECT_EQ(Count("notificationsRegistered"), 1);
    Ask();
    EXPECT_TRUE(prompts.empty());
}

TEST_F(PushNotifications, ProvisionalAndEphemeralCountAsNotAllowed)
{
    // Both kinds must leave the manager unregistered and still willing to ask, and even a
    // completed boot must not report a registration.
    for (const PushPermission permission : {PushPermission::Provisional, PushPermission::Ephemeral})
    {
        PushServiceStandIn::Instance().ChangePermission(permission);
        Start();
        lifeCycle->BootWasCompleted();
        EXPECT_FALSE(manager->IsRegisteredForNotifications());
        EXPECT_TRUE(manager->ShouldAskForPermission());
    }
    EXPECT_EQ(Count("notificationsRegistered"), 0);
}

TEST_F(PushNotifications, APermissionRevokedWhileRunningOrClosedIsReported)
{
    Start();
    Ask();
    PushServiceStandIn::Instance().ChangePermission(PushPermission::Denied);
    EXPECT_FALSE(manager->IsRegisteredForNotifications());
    EXPECT_EQ(manager->GetToken(), "");
    EXPECT_GE(Count("notificationsDeregistered"), 1);

    PushServiceStandIn::Instance().ChangePermission(PushPermission::Authorized);
    EXPECT_TRUE(manager->IsRegisteredForNotifications());
    // The manager and the analytics service are let go before the permission changes, so the
    // change falls between two runs. Clearing the events makes the counts below start from 0.
    manager = nullptr;
    NextRun::Allow();
    analyticsService = nullptr;
    PushServiceStandIn::Instance().ChangePermission(PushPermission::Denied);
    analytics->events.clear();

    Start();
    EXPECT_EQ(Count("notificationsDeregistered"), 0);
    // The new run reports the loss once boot has completed, not while it is being built.
    lifeCycle->BootWasCompleted();
    EXPECT_EQ(Count("notificationsDeregistered"), 1);
    EXPECT_FALSE(manager->IsRegisteredForNotifications());
}

TEST_F(PushNotifications, TheDebugLogTellsOnlyWhetherThereIsAToken)
{
    // Made before Start, so that it also catches what the manager writes while it is built.
    const auto log = New<RecordingLog>();
    Start();
    Ask();
    const std::string token = PushServiceStandIn::Instance().PushSubscription()->token;
    EXPECT_THAT(log->text, testing::HasSubstr("HandlePushRegistration: \n*** hasAskedForNotificationsPermission=True"));
    EXPECT_THAT(log->text, testing::HasSubstr("*** Push Token: present\n"));
    EXPECT_THAT(log->text, testing::HasSubstr("*** OneSignal PlayerId: " + manager->GetPlayerId()));
    // This also fails on an empty token, since searching for an empty text finds it at position 0.
    EXPECT_EQ(log->text.find(token), std::string::npos);
}

TEST_F(PushNotifications, APushWhileRunningIsShownRaisedThenLoggedAndAnOpenedOneToo)
{
    Start();
    Ask();
    std::vector<std::string> seen;
    manager->PushNotificationReceived.Subscribe([&](const PushNotificationData& data) {
        // The count shows the order: "after 0" means that the listener ran before the event was
        // logged.
        seen.push_back("received " + data.payload.title.value_or("") + " after " +
                       std::to_string(Count("pushNotificationReceivedWhileGameRunning")));
    });
    manager->PushNotificationOpened.Subscribe(
        [&](const PushNotificationData& data) { seen.push_back("opened " + data.payload.body.value_or("")); });

    ASSERT_TRUE(PushServiceStandIn::Instance().Deliver(
        {.title = "Gift", .body = "Take it", .additionalData = PushAdditionalData{{"a", "1"}, {"b", std::nullopt}}}));
    EXPECT_EQ(platform::NotificationDisplay::Shown().back().title, "Gift");
    EXPECT_EQ(PushServiceStandIn::Instance().Tray().size(), 1u);
    const analytics::LoggedEvent& received = analytics->Last("pushNotificationReceivedWhileGameRunning");
    // Each pair is written as key:value with a comma after it, the last one included, and a value
    // of nullopt leaves nothing after the colon. A push without a launch address gives an empty
    // text, not a missing field.
    EXPECT_EQ(received.Get("AdditionalData"), Any(std::string("a:1,b:,")));
    EXPECT_EQ(received.Get("LaunchUrl"), Any(std::string()));
    EXPECT_EQ(received.Get("Title"), Any(std::string("Gift")));

    PushServiceStandIn::Instance().Open({.title = "Gift", .body = "Open me", .launchUrl = "https://fizzmere.example"});
    const analytics::LoggedEvent& clicked = analytics->Last("pushNotificationClicked");
    EXPECT_EQ(clicked.Get("AdditionalData"), Any(std::string()));
    EXPECT_EQ(clicked.Get("LaunchUrl"), Any(std::string("https://fizzmere.example")));
    EXPECT_THAT(seen, ElementsAre("received Gift after 0", "opened Open me"));
}

TEST_F(PushNotifications, TagsGoOnlyOnceBootHasCompletedAndAProviderIsThere)
{
    Start();
    lifeCycle->BootWasCompleted();
    // Boot is already over here, and registering a provider does not send anything by itself. The
    // tags go out at the next return to the foreground.
    manager->RegisterTagsProvider(New<Tags>());
    EXPECT_TRUE(PushServiceStandIn::Instance().Tags().empty());
    lifeCycle->ApplicationWillEnterForeground.Raise();
    EXPECT_EQ(PushServiceStandIn::Instance().Tags().at("level"), "12");
}

TEST(PushDebugTexts, MapsAndAdditionalData)
{
    // The two helpers write the same map differently: DictToString gives "[a=1, b=]" with commas
    // only between pairs, and "null" for no map. ExtractAdditionalData gives an empty text both
    // for no map and for an empty one.
    EXPECT_EQ(DictToString(std::nullopt), "null");
    EXPECT_EQ(DictToString(PushAdditionalData{{"a", "1"}, {"b", std::nullopt}}), "[a=1, b=]");
    EXPECT_EQ(ExtractAdditionalData({}), "");
    EXPECT_EQ(ExtractAdditionalData({.additionalData = PushAdditionalData{}}), "");
}

class BootedPushNotifications : public BootedGameTest
{};

TEST_F(BootedPushNotifications, TheGameKeepsOneManagerUnderTheInterface)
{
    BootGame();
    const auto push = foundation::ManagerRepository::Get<IPushNotification>();
    EXPECT_EQ(push, Built<IPushNotification>());
    // Starting the game does not use up the one prompt; the permission is still to be asked for.
    EXPECT_TRUE(push->ShouldAskForPermission());
}

} // namespace
} // namespace fizzmere::device::push
