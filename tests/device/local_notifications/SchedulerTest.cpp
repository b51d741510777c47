/*
 * Tests of the local notification scheduler and its analytics decorator, run on real stored
 * records but with recorders in place of the device and the analytics. A call goes from the
 * decorator to the scheduler, which changes the stored list or the switch and tells the device
 * what it needs to hear, while the decorator logs events. Start builds this chain anew on whatever
 * is stored, so calling it twice in a test plays a restart. The two recorders outlive a Start; the
 * save counter begins again. The last test checks the scheduler inside the booted game.
 */
#include "device/local_notifications/Scheduler.h"

#include "device/local_notifications/NotificationRepository.h"
#include "device/local_notifications/PlatformAdapter.h"
#include "device/local_notifications/SchedulerAnalyticsDecorator.h"
#include "device/local_notifications/Settings.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace fizzmere::device::local_notifications {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The device's side, as a list of calls.
struct RecordingPlatform : IPlatformAdapter
{
    // The single and the list overload leave different texts, "Schedule a" against "Schedule [a
    // b]", so a test can tell one handover of many from many single ones.
    void Schedule(const Ref<Notification>& notification) override { calls.push_back("Schedule " + IdOf(notification)); }
    void Update(const Ref<Notification>& notification) override { calls.push_back("Update " + IdOf(notification)); }
    void Cancel(const std::string& id) override { calls.push_back("Cancel " + id); }
    void CancelAll() override { calls.push_back("CancelAll"); }
    void Schedule(const std::vector<Ref<Notification>>& notifications) override
    {
        std::vector<std::string> ids;
        for (const Ref<Notification>& notification : notifications)
            ids.push_back(IdOf(notification));
        calls.push_back(fmt::format("Schedule [{}]", fmt::join(ids, " ")));
    }

    static std::string IdOf(const Ref<Notification>& notification) { return notification->id.value_or("none"); }

    std::vector<std::string> calls;
};

/// Counts the saves of the real record.
struct CountingSettingsRecord : runtime::ILocalStorageObject<PersistentSettings>
{
    void Save(const PersistentSettings& data) override
    {
        ++saves;
        record->Save(data);
    }
    bool Exists() override { return record->Exists(); }
    PersistentSettings Load() override { return record->Load(); }
    void Delete() override { record->Delete(); }

    // Each new counter goes to the same stored record, so the switch survives a second Start
    // although saves goes back to 0.
    Ref<runtime::ILocalStorageObject<PersistentSettings>> record =
        runtime::SignedRecord<PersistentSettings>("LocalNotifications", "Enabled");
    int saves = 0;
};

class LocalNotifications : public EngineTest
{
protected:
    /// One run of the game's scheduler, on the records that earlier runs left.
    void Start()
    {
        settingsRecord = New<CountingSettingsRecord>();
        const auto scheduler =
            New<Scheduler>(platform, New<NotificationRepository>(ListRecord(), New<runtime::VelmoraDateTime>()),
                           New<Settings>(settingsRecord));
        // Tests speak to the decorator; a call made on the scheduler directly would pass the
        // analytics by.
        decorator = New<SchedulerAnalyticsDecorator>(scheduler, analytics);
    }

    static Ref<runtime::ILocalStorageObject<NotificationList>> ListRecord()
    {
        return runtime::SignedRecord<NotificationList>("LocalNotifications", "Notifications");
    }

    /// As the game's callers fill one.
    static Ref<Notification> Reminder(std::string id, double secondsAhead, std::string body = "Come back!")
    {
        const auto notification = New<Notification>(std::move(id));
        // The time is fixed when the reminder is made, not when it is scheduled. A negative number
        // gives a time in the past.
        notification->utcWhen = Clock::UtcNow().AddSeconds(secondsAhead);
        notification->body = std::move(body);
        return notification;
    }

    // Changes the notification it is given and returns it, so the call can be wrapped around
    // Reminder. The optional keeps having no group apart from having a group with an empty name.
    static Ref<Notification> InGroup(Ref<Notification> notification, std::optional<std::string> groupId)
    {
        notification->groupId = std::move(groupId);
        return notification;
    }

    /// What a later run reads back.
    static std::vector<std::string> StoredIds()
    {
        // Loads through a fresh record object instead of asking the scheduler, so it shows what
        // was saved and not what is merely held in memory.
        std::vector<std::string> ids;
        for (const Ref<Notification>& notification : ListRecord()->Load())
            ids.push_back(RecordingPlatform::IdOf(notification));
        return ids;
    }

    std::vector<std::string> EventNames() const { return analytics->Names(); }

    const Ref<RecordingPlatform> platform = New<RecordingPlatform>();
    const Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<CountingSettingsRecord> settingsRecord;
    Ref<IScheduler> decorator;
};

// Scheduling an id that is already stored removes the old entry and appends the new one: [a], then
// [a b], then [b a]. The device gets an Update instead of a second Schedule, while the analytics
// event has the same name in both cases.
TEST_F(LocalNotifications, ARescheduledIdReplacesTheStoredOneAtTheEndOfTheList)
{
    Start();
    decorator->ScheduleNotification(Reminder("a", 3600));
    decorator->ScheduleNotification(Reminder("b", 60));
    decorator->ScheduleNotification(Reminder("a", 7200, "Still there?"));

    EXPECT_THAT(platform->calls, ElementsAre("Schedule a", "Schedule b", "Update a"));
    EXPECT_THAT(StoredIds(), ElementsAre("b", "a"));
    EXPECT_EQ(ListRecord()->Load()[1]->body, "Still there?");
    EXPECT_TRUE(decorator->Contains("a"));

    ASSERT_THAT(EventNames(),
                ElementsAre("localNotificationScheduled", "localNotificationScheduled", "localNotificationScheduled"));
    const analytics::LoggedEvent& scheduled = analytics->Last("localNotificationScheduled");
    EXPECT_EQ(scheduled.Get("NotificationId").ToString(), "a");
    EXPECT_EQ(scheduled.Get("Notification").ToString(), "Still there?");
    // The event carries the time as text in whole Unix seconds. The test clock stands at noon, so
    // 7200 seconds ahead is 14:00.
    EXPECT_EQ(scheduled.Get("Time").ToString(), "1768485600"); // 2026-01-15 14:00:00
    EXPECT_TRUE(scheduled.Get("NotificationOrigin").IsNone());
}

TEST_F(LocalNotifications, ABlankIdIsIgnored)
{
    Start();
    for (const std::optional<std::string>& id :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("   ")})
    {
        const auto notification = Reminder("", 60);
        // Reminder takes a plain string and cannot express a missing id, so the id is put in
        // afterwards.
        notification->id = id;
        decorator->ScheduleNotification(notification);
    }
    EXPECT_THAT(platform->calls, IsEmpty());
    EXPECT_THAT(StoredIds(), IsEmpty());
    EXPECT_THAT(EventNames(), IsEmpty());
}

// The limit is the present moment itself: 0 seconds ahead is still kept, half a second back is
// not.
TEST_F(LocalNotifications, APastTimeReachesTheDeviceButIsNeitherKeptNorReported)
{
    Start();
    decorator->ScheduleNotification(Reminder("now", 0));
    decorator->ScheduleNotification(Reminder("past", -0.5));

    EXPECT_THAT(platform->calls, ElementsAre("Schedule now", "Schedule past"));
    EXPECT_THAT(StoredIds(), ElementsAre("now"));
    EXPECT_THAT(EventNames(), ElementsAre("localNotificationScheduled"));

    // Puts "now" a quarter of a second into the past, which is enough for it to leave the list
    // without being cancelled.
    Time::Skip(0.25);
    EXPECT_FALSE(decorator->Contains("now"));
    EXPECT_THAT(StoredIds(), IsEmpty());
    // An id that is no longer listed is not passed on, so the device's calls stay as they were.
    decorator->CancelNotification("now");
    EXPECT_THAT(platform->calls, ElementsAre("Schedule now", "Schedule past"));
}

// While the switch is off, scheduling and cancelling still change the stored list, and scheduling
// is still logged, but the device hears nothing beyond the one CancelAll.
TEST_F(LocalNotifications, WhileDisabledTheyAreOnlyStoredAndEnablingHandsOverThoseStillToCome)
{
    Start();
    EXPECT_TRUE(decorator->AreNotificationsEnabled());
    decorator->DisableNotifications();
    // Repeating the call must add neither a CancelAll nor a save.
    decorator->DisableNotifications();
    decorator->ScheduleNotification(Reminder("soon", 100));
    decorator->ScheduleNotification(Reminder("later", 7200));
    decorator->ScheduleNotification(Reminder("latest", 9000));
    decorator->CancelNotification("latest");
    EXPECT_THAT(platform->calls, ElementsAre("CancelAll"));
    EXPECT_THAT(EventNames(),
                ElementsAre("localNotificationScheduled", "localNotificationScheduled", "localNotificationScheduled"));

    // After 200 seconds "soon", due at 100, has passed, while "later", due at 7200, is still 7000
    // seconds away. "latest" was cancelled, so one entry is left to hand over.
    Time::Skip(200);
    decorator->EnableNotifications();
    decorator->EnableNotifications();
    EXPECT_THAT(platform->calls, ElementsAre("CancelAll", "Schedule [later]"));
    EXPECT_EQ(settingsRecord->saves, 3); // the first run's, then one for each change
    EXPECT_THAT(StoredIds(), ElementsAre("later"));
}

// Having no group is a value of its own: nullopt matches b and d, but not c, whose group is the
// empty string. Treating the two as equal would cancel c as well.
TEST_F(LocalNotifications, AGroupOfNoneCancelsExactlyThoseWithoutAGroup)
{
    Start();
    decorator->ScheduleNotification(InGroup(Reminder("a", 60), "daily"));
    decorator->ScheduleNotification(InGroup(Reminder("b", 60), std::nullopt));
    decorator->ScheduleNotification(InGroup(Reminder("c", 60), ""));
    decorator->ScheduleNotification(InGroup(Reminder("d", 60), std::nullopt));
    platform->calls.clear();

    decorator->CancelAllNotificationsWithGroupId(std::nullopt);
    EXPECT_THAT(platform->calls, ElementsAre("Cancel b", "Cancel d"));
    EXPECT_THAT(StoredIds(), ElementsAre("a", "c"));

    decorator->DisableNotifications();
    // With the switch off, a leaves the record without a Cancel of its own; CancelAll has already
    // covered the device.
    decorator->CancelAllNotificationsWithGroupId("daily");
    EXPECT_THAT(platform->calls, ElementsAre("Cancel b", "Cancel d", "CancelAll"));
    EXPECT_THAT(StoredIds(), ElementsAre("c"));

    // Enabling puts c back on the device, so cancelling it is passed on again.
    decorator->EnableNotifications();
    decorator->CancelNotification("c");
    EXPECT_THAT(platform->calls, ElementsAre("Cancel b", "Cancel d", "CancelAll", "Schedule [c]", "Cancel c"));
    EXPECT_THAT(StoredIds(), IsEmpty());
}

// The order is read from the number of events logged when the listener runs: 1 at the first
// arrival means that its own event was already there. If the listener came first, the texts would
// say 0 and 1.
TEST_F(LocalNotifications, AnArrivalIsReportedBeforeTheDecoratorsListenersHearOfIt)
{
    Start();
    std::vector<std::string> heard;
    decorator->NotificationReceived.Subscribe([&](const NotificationReceivedEventArgs& received) {
        heard.push_back(fmt::format("{} {} after {}", *received.notification->id, received.receivedInBackground,
                                    analytics->events.size()));
    });

    const auto opened = Reminder("opened", 0);
    opened->title = "Lives are full";
    opened->AddCustomData(std::string(LocalNotificationCustomDataKeys::ORIGIN), "lives");
    // The second value is receivedInBackground: true is logged as clicked, false as received.
    // Raising it at the platform makes the arrival travel the whole way up to the decorator.
    platform->NotificationReceived.Raise({opened, true});
    platform->NotificationReceived.Raise({Reminder("shown", 0), false});

    EXPECT_THAT(heard, ElementsAre("opened true after 1", "shown false after 2"));
    ASSERT_THAT(EventNames(), ElementsAre("localNotificationClicked", "localNotificationReceived"));
    const analytics::LoggedEvent& clicked = analytics->Last("localNotificationClicked");
    EXPECT_EQ(clicked.Get("NotificationOrigin").ToString(), "lives");
    EXPECT_EQ(clicked.Get("Title").ToString(), "Lives are full");
    EXPECT_EQ(clicked.Get("Body").ToString(), "Come back!");
    EXPECT_TRUE(analytics->Last("localNotificationReceived").Get("NotificationOrigin").IsNone());
}

TEST_F(LocalNotifications, TheSwitchIsStoredOnceOnTheFirstRunAndOnlyWhenItChanges)
{
    Start();
    EXPECT_EQ(settingsRecord->saves, 1);
    decorator->DisableNotifications();
    EXPECT_EQ(settingsRecord->saves, 2);

    Start();
    // The counter is new and this run has written nothing, so the disabled state below can only
    // come from the record that the first run left.
    EXPECT_EQ(settingsRecord->saves, 0);
    EXPECT_FALSE(decorator->AreNotificationsEnabled());
}

// A record that is lost or unreadable gives an empty list, or notifications switched off, and never a failed start.
TEST_F(LocalNotifications, UnreadableRecordsStartEmptyAndSwitchedOff)
{
    // A number where a boolean belongs, stored with a signature, so only the content is at fault.
    // It reads as switched off, whereas a first run starts switched on.
    New<runtime::PlayerPrefsSignedString>("LocalNotifications", "Enabled")->Save(R"({"notificationsAreEnabled":7})");
    // One bad field, a number for customData, makes the list unusable: a is not kept without it.
    New<runtime::PlayerPrefsSignedString>("LocalNotifications", "Notifications")
        ->Save(R"([{"id":"a","utcWhen":"01/01/2030 00:00:00","customData":5}])");
    Start();
    EXPECT_FALSE(decorator->AreNotificationsEnabled());
    EXPECT_FALSE(decorator->Contains("a"));
    // The unreadable record is left as it is; the start does not write a new one over it.
    EXPECT_EQ(settingsRecord->saves, 0);

    // Well-formed this time but stored without a signature, so the signed record does not take it.
    New<runtime::PlayerPrefsUnsignedString>("LocalNotifications", "Notifications")
        ->Save(R"([{"id":"a","utcWhen":"01/01/2030 00:00:00"}])");
    Start();
    EXPECT_FALSE(decorator->Contains("a"));

    // The same text with a signature is read, which shows that the signature made the difference.
    // Its time lies years ahead of the test clock, so a is not dropped as past.
    New<runtime::PlayerPrefsSignedString>("LocalNotifications", "Notifications")
        ->Save(R"([{"id":"a","utcWhen":"01/01/2030 00:00:00"}])");
    Start();
    EXPECT_TRUE(decorator->Contains("a"));
}

TEST_F(LocalNotifications, ARestartReadsTheRemindersBackWithTheirTimesToTheSecond)
{
    Start();
    // The fraction is there to be lost: 90.75 seconds after noon is 12:01:30.75, stored as
    // 12:01:30 and read back as 90 seconds ahead. Rounding would give 91.
    const auto reminder = InGroup(Reminder("a", 90.75), "daily");
    reminder->AddCustomData("id", "a");
    decorator->ScheduleNotification(reminder);

    const std::string text = New<runtime::PlayerPrefsSignedString>("LocalNotifications", "Notifications")->Load();
    EXPECT_THAT(text, testing::HasSubstr(R"("utcWhen":"01/15/2026 12:01:30")"));
    const Ref<Notification> read = ListRecord()->Load().at(0);
    EXPECT_EQ(read->utcWhen, Clock::UtcNow().AddSeconds(90));
    EXPECT_EQ(read->groupId, "daily");
    EXPECT_EQ(read->customData, reminder->customData);
    // Reminder sets none of these three. The badge count and the subtitle come back as 1 and an
    // empty text, while the title stays unset.
    EXPECT_EQ(read->badgeCount, 1);
    EXPECT_EQ(read->subtitle, "");
    EXPECT_EQ(read->title, std::nullopt);
}

class BootedLocalNotifications : public BootedGameTest
{};

TEST_F(BootedLocalNotifications, TheGameKeepsItsRemindersUnderTheirRecord)
{
    BootGame();
    const auto scheduler = foundation::ManagerRepository::Get<IScheduler>();
    EXPECT_EQ(scheduler, Built<IScheduler>());
    const auto reminder = New<Notification>("daily_quest");
    reminder->utcWhen = Clock::UtcNow().AddDays(1);
    reminder->body = "Your quest ends soon";
    scheduler->ScheduleNotification(reminder);

    EXPECT_TRUE(scheduler->AreNotificationsEnabled());
    // Beside the come-back reminder that the game's start scheduled.
    const NotificationList stored =
        runtime::SignedRecord<NotificationList>("LocalNotifications", "Notifications")->Load();
    // An ASSERT, because the indexing below needs both entries. New ones are appended, so the one
    // from the game's start comes first.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->id, "returnToGame");
    EXPECT_EQ(stored[1]->body, "Your quest ends soon");
}

} // namespace
} // namespace fizzmere::device::local_notifications
