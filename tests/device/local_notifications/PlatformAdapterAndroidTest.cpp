#include "device/local_notifications/PlatformAdapterAndroid.h"

#include "device/local_notifications/NotificationRepository.h"
#include "device/local_notifications/Scheduler.h"
#include "device/local_notifications/SchedulerAnalyticsDecorator.h"
#include "device/local_notifications/Settings.h"
#include "engine/time/Clock.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ManagerRepository.h"
#include "platform/device/Activity.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/notifications/NotificationDisplay.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::device::local_notifications {
namespace {

using platform::LocalNotificationService;

struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    // Raises the event, so calling it plays the end of boot for whatever the adapter has
    // subscribed.
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

class AndroidNotifications : public EngineTest
{
protected:
    /// One run of the game: the adapter under the real scheduler, on what earlier runs left.
    void Start()
    {
        // The life cycle, adapter and decorator are replaced at every call, while the analytics
        // object stays, so event counts add up over the restarts of a test. The adapter is built
        // first since the scheduler sends through it, and the decorator wraps the scheduler to
        // log.
        lifeCycle = New<LifeCycle>();
        adapter = New<PlatformAdapterAndroid>(ListRecord(), New<runtime::VelmoraDateTime>(), analytics, lifeCycle);
        const auto scheduler = New<Scheduler>(
            adapter,
            New<NotificationRepository>(runtime::SignedRecord<NotificationList>("LocalNotifications", "Notifications"),
                                        New<runtime::VelmoraDateTime>()),
            New<Settings>(runtime::SignedRecord<PersistentSettings>("LocalNotifications", "Enabled")));
        decorator = New<SchedulerAnalyticsDecorator>(scheduler, analytics);
    }

    // Gives a new object over the stored list at each call, so a check through it sees what was
    // saved and not what the adapter holds in memory.
    static Ref<runtime::ILocalStorageObject<PersistentAndroidNotificationList>> ListRecord()
    {
        return runtime::SignedRecord<PersistentAndroidNotificationList>("LocalNotifications", "AndroidIds");
    }

    // A negative value makes a reminder whose time has already passed.
    static Ref<Notification> Reminder(std::string id, double secondsAhead)
    {
        const auto notification = New<Notification>(std::move(id));
        notification->utcWhen = Clock::UtcNow().AddSeconds(secondsAhead);
        notification->title = "Fizzmere";
        notification->body = "Your bubbles miss you";
        return notification;
    }

    /// What the phone still has to show.
    static std::vector<LocalNotificationService::Entry> Scheduled()
    {
        std::vector<LocalNotificationService::Entry> scheduled;
        // Entries also holds notifications that have been shown, so they are filtered out before
        // counting what is still to come.
        for (const LocalNotificationService::Entry& entry : LocalNotificationService::Instance().Entries())
            if (!entry.shown)
                scheduled.push_back(entry);
        return scheduled;
    }

    int Count(std::string_view name) const { return static_cast<int>(std::ranges::count(analytics->Names(), name)); }

    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<LifeCycle> lifeCycle;
    Ref<PlatformAdapterAndroid> adapter;
    Ref<SchedulerAnalyticsDecorator> decorator;
};

TEST_F(AndroidNotifications, OneIdKeepsOneIntegerAcrossARestart)
{
    Start();
    const LocalNotificationService& service = LocalNotificationService::Instance();
    ASSERT_NE(service.Channel("default"), nullptr);
    EXPECT_EQ(service.Channel("default")->importance, 4);
    EXPECT_EQ(service.Channel("default")->description, "Normal notifications");
    EXPECT_EQ(service.Channel("unintrusive")->importance, 3);
    EXPECT_EQ(service.Channel("unintrusive")->name, "Unintrusive");

    decorator->ScheduleNotification(Reminder("returnToGame", 3600));
    ASSERT_EQ(Scheduled().size(), 1u);
    // Remembered to prove below that a new start and a new time keep the integer. If it changed,
    // the phone would hold two reminders for one id.
    const int androidId = Scheduled()[0].id;
    EXPECT_EQ(Scheduled()[0].channelId, "unintrusive");
    EXPECT_EQ(Count("localNotificationScheduled"), 1);

    Start();
    const auto again = Reminder("returnToGame", 7200);
    // Importance picks the channel: the first reminder went to "unintrusive", and this one goes to
    // "default".
    again->isImportant = true;
    decorator->ScheduleNotification(again);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].id, androidId);
    EXPECT_EQ(Scheduled()[0].channelId, "default");
    // The exact comparison needs the clock to stand still between scheduling and this line; it
    // moves when the test steps.
    EXPECT_EQ(Scheduled()[0].notification.fireTime, Clock::UtcNow().AddSeconds(7200));

    Start();
    // One entry with the later time means that the update replaced the stored one and was not
    // added beside it.
    ASSERT_EQ(ListRecord()->Load().size(), 1u);
    EXPECT_EQ(ListRecord()->Load()[0].fireTime, Clock::UtcNow().AddSeconds(7200));
    // The cancel comes from yet another start, so the integer must be looked up in the stored
    // list.
    decorator->CancelNotification("returnToGame");
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(ListRecord()->Load().empty());
}

TEST_F(AndroidNotifications, APastReminderIsSentButNeitherKeptNorLogged)
{
    Start();
    decorator->ScheduleNotification(Reminder("late", -10));
    // The phone does receive it, but the scheduler does not keep it and no scheduling event is
    // logged.
    ASSERT_EQ(LocalNotificationService::Instance().Entries().size(), 1u);
    EXPECT_FALSE(decorator->Contains("late"));
    EXPECT_EQ(Count("localNotificationScheduled"), 0);
}

// The reminder fired in this run; scheduling it again must not leave its old integer behind for the cancel.
TEST_F(AndroidNotifications, AReminderThatFiredAndWasScheduledAgainIsCancelledForReal)
{
    Start();
    decorator->ScheduleNotification(Reminder("daily", 5));
    // Six seconds pass the reminder's five, so it fires while the game runs and is counted as
    // received.
    StepSeconds(6);
    EXPECT_EQ(Count("localNotificationReceived"), 1);
    ASSERT_FALSE(platform::NotificationDisplay::Shown().empty());
    EXPECT_EQ(platform::NotificationDisplay::Shown().back().text, "Your bubbles miss you");

    decorator->ScheduleNotification(Reminder("daily", 60));
    ASSERT_EQ(Scheduled().size(), 1u);
    // The id has now been used twice. The cancel must reach the entry at 60 seconds; if it took
    // the integer of the fired one, this reminder would stay on the phone.
    decorator->CancelNotification("daily");
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(adapter->PersistentNotifications().empty());
}

TEST_F(AndroidNotifications, ASecondSendOfAnIdCancelsTheFirstWhileItIsStillToCome)
{
    Start();
    adapter->Schedule(Reminder("a", 60));
    adapter->Schedule(std::vector{Reminder("a", 120), Reminder("b", 120)});
    // Three sends leave two entries: the second "a" took the place of the first, and "b" was
    // added.
    EXPECT_EQ(Scheduled().size(), 2u);
    ASSERT_EQ(adapter->PersistentNotifications().size(), 2u);
    EXPECT_EQ(adapter->PersistentNotifications()[0].id, "a");
    // The stored integer must match the one on the phone, or a later cancel would miss.
    EXPECT_EQ(adapter->PersistentNotifications()[0].androidId, Scheduled()[0].id);
}

TEST_F(AndroidNotifications, AnUpdateAfterTheRecordWasLostStillSends)
{
    Start();
    decorator->ScheduleNotification(Reminder("returnToGame", 60));
    // Overwrites the list while the phone still holds the reminder, so the next start knows no
    // integer for this id.
    New<runtime::PlayerPrefsUnsignedString>("LocalNotifications", "AndroidIds")->Save("[]");

    Start();
    EXPECT_TRUE(adapter->PersistentNotifications().empty());
    decorator->ScheduleNotification(Reminder("returnToGame", 120));
    ASSERT_EQ(adapter->PersistentNotifications().size(), 1u);
    const int androidId = adapter->PersistentNotifications()[0].androidId;
    const std::vector<LocalNotificationService::Entry> scheduled = Scheduled();
    // The entry is searched by its integer and not taken by position, because the one sent before
    // the loss may still be on the phone.
    const auto sent = std::ranges::find(scheduled, androidId, &LocalNotificationService::Entry::id);
    ASSERT_NE(sent, scheduled.end());
    EXPECT_EQ(sent->notification.fireTime, Clock::UtcNow().AddSeconds(120));
    EXPECT_EQ(Count("localNotificationScheduled"), 2);
}

TEST_F(AndroidNotifications, ARecordJustPastItsTimeIsPurgedAtTheNextStartAndNotCancelled)
{
    Start();
    adapter->Schedule(Reminder("soon", 2));
    // Half a second past its time, the record is dropped by the next start. The phone's entry has
    // to remain, as cancelling it would take away a notification the player may not have read.
    StepSeconds(2.5f);
    Start();
    EXPECT_TRUE(adapter->PersistentNotifications().empty());
    EXPECT_EQ(LocalNotificationService::Instance().Entries().size(), 1u);
}

TEST_F(AndroidNotifications, TheOpeningNotificationComesBackWithItsDataAtBootAndOnEveryReturn)
{
    Start();
    const auto reminder = Reminder("returnToGame", 3600);
    reminder->AddCustomData("originId", "lives");
    decorator->ScheduleNotification(reminder);
    // Scheduling writes the id into the custom data of the object passed in. That data travels
    // with the notification, and so the id can be found again when it is opened.
    EXPECT_EQ(reminder->customData.at("id"), "returnToGame");
    EXPECT_EQ(ListRecord()->Load().at(0).id, "returnToGame");

    ASSERT_TRUE(LocalNotificationService::Instance().Tap("returnToGame"));
    // The tap comes before the new start, so this run counts as opened from the notification. The
    // subscription below has to precede the end of boot, or the first event would be missed.
    Start();
    std::vector<NotificationReceivedEventArgs> received;
    decorator->NotificationReceived.Subscribe(
        [&](const NotificationReceivedEventArgs& args) { received.push_back(args); });
    lifeCycle->BootWasCompleted();
    lifeCycle->ApplicationWillEnterForeground.Raise();
    // One event comes from the end of boot and one from the return to the foreground, both for the
    // same notification. That also explains the two clicks counted below.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0].receivedInBackground);
    EXPECT_EQ(received[0].notification->id, "returnToGame");
    EXPECT_EQ(received[0].notification->customData.at("originId"), "lives");
    EXPECT_EQ(received[0].notification->body, "Your bubbles miss you");
    EXPECT_EQ(received[0].notification->badgeCount, 1);
    EXPECT_EQ(Count("localNotificationClicked"), 2);
    EXPECT_EQ(analytics->Last("localNotificationClicked").Get("NotificationOrigin"), Any(std::string("lives")));
}

TEST_F(AndroidNotifications, CancelAllEmptiesThePhoneAndTheStoredList)
{
    Start();
    // Nothing has been scheduled yet, but the list is still written, as an empty array.
    adapter->CancelAll();
    // Read as a plain signed string to see the stored text itself, without the list type in
    // between.
    EXPECT_EQ(New<runtime::PlayerPrefsSignedString>("LocalNotifications", "AndroidIds")->Load(), "[]");
    adapter->Schedule(Reminder("a", 60));
    adapter->CancelAll();
    EXPECT_TRUE(LocalNotificationService::Instance().Entries().empty());
    EXPECT_TRUE(ListRecord()->Load().empty());
}

TEST_F(AndroidNotifications, TheGameGetsThePhonesAdapterAndTheNullOneLeavesThePhoneAlone)
{
    // The cast gives null if the factory hands out another adapter, so the type itself is checked.
    EXPECT_NE(dynamic_cast<PlatformAdapterAndroid*>(
                  PlatformAdapterFactory(analytics, New<LifeCycle>()).CreatePlatform().Get()),
              nullptr);

    const auto adapterOfNone = New<NullPlatformAdapter>();
    adapterOfNone->Schedule(Reminder("a", 60));
    adapterOfNone->Schedule(std::vector{Reminder("b", 60)});
    EXPECT_TRUE(LocalNotificationService::Instance().Entries().empty());
}

// Boots the whole game instead of the hand-built parts above, so the adapter and its events are
// wired as in a real start.
class BootedAndroidNotifications : public BootedGameTest
{};

TEST_F(BootedAndroidNotifications, TheGameOpenedFromANotificationReportsItAtBootAndOnEachReturn)
{
    // Sent straight to the phone, as if left by an earlier run. The id is found only in the intent
    // data, the same place that the adapter uses.
    LocalNotificationService::Instance().SendNotification({.title = "Fizzmere",
                                                           .text = "Come back",
                                                           .fireTime = Clock::UtcNow().AddDays(1),
                                                           .intentData = R"({"id":"returnToGame"})",
                                                           .shouldAutoCancel = true},
                                                          "unintrusive");
    // Comes before StartBoot, because the game must find the opening notification while it starts.
    LocalNotificationService::OpenWith("returnToGame");
    StartBoot();
    // One step lets the boot build the services that Built asks for, yet leaves it unfinished. The
    // recorder and the subscription below must be in place before boot completes, or the first
    // click would go unseen.
    Step();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    bool completed = false;
    Built<foundation::IApplicationLifeCycleEvents>()->BootCompleted.Subscribe([&] { completed = true; });
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    // Counts anew at each call, so the same expression serves before and after the return.
    const auto clicks = [&] { return std::ranges::count(analytics->Names(), "localNotificationClicked"); };
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(analytics->Last("localNotificationClicked").Get("NotificationId"), Any(std::string("returnToGame")));
    // The tapped one is gone; what is left is the come-back reminder that the game's start scheduled.
    const std::vector<LocalNotificationService::Entry>& entries = LocalNotificationService::Instance().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].notification.text, "Come back");

    platform::Activity::MoveToBackground();
    platform::Activity::MoveToForeground();
    // Gives the return time to be handled before the second click is counted.
    Step(2);
    EXPECT_EQ(clicks(), 2);
}

} // namespace
} // namespace fizzmere::device::local_notifications
