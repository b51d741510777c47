/*
 * Checks when local reminders are scheduled, what they say and what cancels them. The manager
 * under test runs against a simulated clock and a scheduler that only records, so a test sets the
 * time, calls the manager or raises an event it listens to, and compares the recorded lines.
 * Starts, returns to the game, a claimed VIP bonus and daily quest progress all lead to such
 * calls, and a stored block flag holds most of them back. Expected times are in UTC, two hours
 * behind the local hours the manager works with.
 */
#include "meta/notifications/NotificationManager.h"

#include "content/localization/LocalizationRuntime.h"
#include "core/time/TimeZone.h"
#include "device/activity/ActivityManager.h"
#include "device/local_notifications/IScheduler.h"
#include "engine/time/Clock.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/vip/VipManager.h"
#include "purchases/vip/VipProgramConfig.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/meta/daily_quests/DailyQuestTestHost.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/PlayerAccount.h"

#include <fmt/format.h>

namespace fizzmere::meta {
namespace {

using device::local_notifications::Notification;
using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;
using Type = NotificationManager::NotificationType;

/// What reached the scheduler, as "Schedule ID at UTC" and "Cancel ID".
struct RecordingScheduler : device::local_notifications::IScheduler
{
    void EnableNotifications() override {}
    void DisableNotifications() override {}
    void ScheduleNotification(Ref<Notification> notification) override
    {
        // The line is built before the notification is moved into the list below; after the move
        // the reference could no longer be read.
        calls.push_back(fmt::format("Schedule {} at {}", notification->id.value_or("none"),
                                    notification->utcWhen.ToString("yyyy-MM-dd HH:mm")));
        scheduled.push_back(std::move(notification));
    }
    void CancelNotification(const std::string& id) override { calls.push_back("Cancel " + id); }
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>&) override {}
    bool AreNotificationsEnabled() override { return true; }
    bool Contains(const std::string&) override { return false; }

    // Schedules and cancels share one list, so a test can also check their order.
    std::vector<std::string> calls;
    // The notifications themselves are kept for what the lines leave out: text, badge, title and
    // the kind of the time.
    std::vector<Ref<Notification>> scheduled;
};

/// On a phone two hours ahead of UTC, so that local and universal readings differ.
class NotificationManagerTest : public EngineTest
{
protected:
    NotificationManagerTest()
    {
        content::InstallLocalization({});
        // The offset is global, so the destructor takes it back; otherwise later tests would run
        // two hours off.
        TimeZone::SetFixedOffset(TimeSpan::FromHours(2));
    }
    ~NotificationManagerTest() override { TimeZone::SetFixedOffset(std::nullopt); }

    /// Starts the manager at this local time and forgets what its start scheduled.
    Ref<NotificationManager> StartAt(const DateTime& local)
    {
        // The time is marked as local before it is converted: 12:00 on the 15th becomes 10:00 UTC.
        // The clock is set before the manager is created, because the start already schedules a
        // reminder relative to now.
        Clock::Simulate(local.WithKind(DateTimeKind::Local).ToUniversalTime());
        // The second argument is the daily quest manager. Most tests do without it; the last one
        // passes its own.
        const Ref<NotificationManager> manager = NotificationManager::CreateInstance(account, nullptr, vip, scheduler);
        scheduler->calls.clear();
        // Both lists are cleared together, so that index 0 is the first notification the test
        // itself causes.
        scheduler->scheduled.clear();
        return manager;
    }

    static DateTime Local(int day, int hour, int minute = 0)
    {
        // The days are in January 2026, which puts the evening after the 31st into February.
        return DateTime(2026, 1, day, hour, minute, 0, DateTimeKind::Local);
    }

    Ref<PlayerAccount> account = New<PlayerAccount>();
    Ref<RecordingScheduler> scheduler = New<RecordingScheduler>();
    // Declared before the VIP manager, whose initializer uses it; members are initialized in the
    // order of their declaration.
    Ref<purchases::FizzmereGameItemConsumer> gameItems = New<purchases::FizzmereGameItemConsumer>();
    Ref<purchases::VipManager> vip = purchases::VipManager::CreateInstance(
        {gameItems, New<FixedConfigGetter<purchases::VipProgramConfig>>(), New<player_state::UserSettingsManager>()});
};

TEST_F(NotificationManagerTest, EachTypeFiresAtItsHourOfThatDayOrOfTheNextOnceTheHourHasBegun)
{
    const auto manager = StartAt(Local(15, 12));
    struct Case
    {
        Type type;
        DateTime after;
        std::string expected;
    };
    // Local hours: 21 for the quest, the come-back and the VIP reminders, 17 for the tournament's.
    const Case cases[] = {
        {Type::ReturnToGame, Local(16, 0), "Schedule returnToGame at 2026-01-16 19:00"},
        {Type::DailyQuest3HoursLeft, Local(16, 20, 59),
         "Schedule dailyQuest3HoursLeftNotification at 2026-01-16 19:00"},
        {Type::DailyQuest3HoursLeft, Local(16, 21), "Schedule dailyQuest3HoursLeftNotification at 2026-01-17 19:00"},
        {Type::TournamentJoinable, Local(16, 16, 30), "Schedule tournamentJoinable at 2026-01-16 15:00"},
        {Type::TournamentEnd, Local(16, 17), "Schedule tournamentEndNotification at 2026-01-17 15:00"},
        {Type::VipReward, Local(31, 23), "Schedule returnToGame at 2026-02-01 19:00"},
    };
    for (const Case& c : cases)
    {
        scheduler->calls.clear();
        manager->ScheduleNotification(c.type, c.after);
        EXPECT_THAT(scheduler->calls, ElementsAre(c.expected)) << c.after.ToString();
        // The formatted line does not show the kind, so a local time with the right digits would
        // pass the check above.
        EXPECT_EQ(scheduler->scheduled.back()->utcWhen.Kind(), DateTimeKind::Utc);
    }

    // An unknown type is left alone.
    scheduler->calls.clear();
    manager->ScheduleNotification(static_cast<Type>(5), Local(16, 0));
    EXPECT_THAT(scheduler->calls, IsEmpty());
}

/// Late on the quest's last evening its warning's hour has passed: were it scheduled, it would show at once, and again
/// at every return and save.
TEST_F(NotificationManagerTest, AnHourThatHasPassedIsNotScheduled)
{
    // It is 22:00 on the 16th. The first request works out to 21:00 that day, an hour ago, and is
    // dropped and not moved to the next day. The second, for the 17th, is still ahead.
    const auto manager = StartAt(Local(16, 22));
    manager->ScheduleNotification(Type::DailyQuest3HoursLeft, Local(16, 12));
    EXPECT_THAT(scheduler->calls, IsEmpty());
    manager->ScheduleNotification(Type::DailyQuest3HoursLeft, Local(17, 12));
    EXPECT_THAT(scheduler->calls, ElementsAre("Schedule dailyQuest3HoursLeftNotification at 2026-01-17 19:00"));
}

TEST_F(NotificationManagerTest, ARemindersTextIsItsTypesWithOneBadgeAndNoTitle)
{
    const auto manager = StartAt(Local(15, 12));
    // The order of these three calls gives the indexes below. The last two have the same ID, but
    // the recorder keeps both, so each text can be read.
    manager->ScheduleNotification(Type::TournamentJoinable, Local(16, 0));
    manager->ScheduleNotification(Type::VipReward, Local(16, 0));
    manager->ScheduleNotification(Type::ReturnToGame, Local(16, 0));

    ASSERT_EQ(scheduler->scheduled.size(), 3u);
    EXPECT_EQ(scheduler->scheduled[0]->body, "The tournament is now open for signups!");
    EXPECT_EQ(scheduler->scheduled[1]->body, "Your daily VIP reward is ready!");
    // The come-back reminder has several texts, and any one of the three may be picked.
    EXPECT_THAT(scheduler->scheduled[2]->body,
                testing::Optional(AnyOf("The kittens are hungry again. Come feed them some wafers!",
                                        "The cats are missing you! Come back and bring some wafers!",
                                        "The cats are already lining up, waiting for your wafers!")));
    for (const Ref<Notification>& notification : scheduler->scheduled)
    {
        EXPECT_EQ(notification->badgeCount, 1);
        EXPECT_EQ(notification->title, std::nullopt);
    }
}

TEST_F(NotificationManagerTest, EveryStartAndReturnMovesTheComeBackReminderToTheNextEvening)
{
    // Started late in the evening, after today's 21:00.
    Clock::Simulate(Local(15, 22, 30).ToUniversalTime());
    // The manager is created directly and not through StartAt, which would clear the very call
    // this test looks at.
    NotificationManager::CreateInstance(account, nullptr, vip, scheduler);
    EXPECT_THAT(scheduler->calls, ElementsAre("Schedule returnToGame at 2026-01-16 19:00"));

    scheduler->calls.clear();
    Clock::Simulate(Local(17, 8).ToUniversalTime());
    device::ActivityManager::OnResume();
    // At 8:00 on the 17th that day's 21:00 is still ahead, yet the reminder goes to the 18th:
    // someone who has just played needs no call back the same day.
    EXPECT_THAT(scheduler->calls, ElementsAre("Schedule returnToGame at 2026-01-18 19:00"));
}

TEST_F(NotificationManagerTest, AVipPlayerWithABonusDueIsRemindedThisEveningUntilTheClaim)
{
    const auto manager = StartAt(Local(15, 12));
    // The purchase event makes the player a VIP with a bonus waiting, which the next scheduling
    // finds.
    gameItems->FizzmereGameItemBought.Raise(purchases::FizzmereGameItems::Vip);
    manager->ScheduleNotifications();
    // Only one reminder is scheduled. The VIP one takes the place of the come-back one, and it
    // comes on the 15th itself because the bonus is already due.
    EXPECT_THAT(scheduler->calls, ElementsAre("Schedule returnToGame at 2026-01-15 19:00"));
    EXPECT_EQ(scheduler->scheduled.at(0)->body, "Your daily VIP reward is ready!");

    scheduler->calls.clear();
    vip->ConsumePendingBonus();
    // The cancel comes from the claim alone; the test makes no call to the manager in between.
    EXPECT_THAT(scheduler->calls, ElementsAre("Cancel returnToGame"));

    // Claimed for today: the come-back reminder again, tomorrow.
    scheduler->calls.clear();
    manager->ScheduleNotifications();
    EXPECT_THAT(scheduler->calls, ElementsAre("Schedule returnToGame at 2026-01-16 19:00"));
}

TEST_F(NotificationManagerTest, BlockingCancelsAllButTheTournamentsSignUpWhichStillComes)
{
    const auto manager = StartAt(Local(15, 12));
    EXPECT_FALSE(manager->LocalNotificationsBlocked());

    manager->SetLocalNotificationsBlocked(true);
    EXPECT_TRUE(manager->LocalNotificationsBlocked());
    // The default of -1 tells a missing entry from a stored 0 or 1.
    EXPECT_EQ(runtime::VelmoraPlayerPrefs::GetInt("LocalNotificationsBlocked", -1), 1);
    // The come-back ID is cancelled twice because two types share it, once for each type. The
    // tournament's sign-up is absent from the list.
    EXPECT_THAT(scheduler->calls,
                ElementsAre("Cancel dailyQuest3HoursLeftNotification", "Cancel tournamentEndNotification",
                            "Cancel returnToGame", "Cancel returnToGame"));

    scheduler->calls.clear();
    manager->ScheduleNotifications();
    manager->ScheduleNotification(Type::VipReward, Local(16, 0));
    manager->ScheduleNotification(Type::TournamentJoinable, Local(16, 0));
    // Of the three calls only the last gets through. The general scheduling and the VIP reminder
    // stay silent while the block is on.
    EXPECT_THAT(scheduler->calls, ElementsAre("Schedule tournamentJoinable at 2026-01-16 15:00"));

    scheduler->calls.clear();
    // Lifting the block schedules nothing by itself: the single line expected below comes from the
    // explicit call after it.
    manager->SetLocalNotificationsBlocked(false);
    EXPECT_EQ(runtime::VelmoraPlayerPrefs::GetInt("LocalNotificationsBlocked", -1), 0);
    manager->ScheduleNotifications();
    EXPECT_THAT(scheduler->calls, ElementsAre("Schedule returnToGame at 2026-01-16 19:00"));
}

TEST_F(NotificationManagerTest, CancellingWithTheExceptionsAlsoTakesTheSignUp)
{
    const auto manager = StartAt(Local(15, 12));
    // With true the sign-up is cancelled too, which makes five lines instead of the four that
    // blocking gives.
    manager->CancelAllNotifications(true);
    EXPECT_THAT(scheduler->calls,
                ElementsAre("Cancel dailyQuest3HoursLeftNotification", "Cancel tournamentEndNotification",
                            "Cancel tournamentJoinable", "Cancel returnToGame", "Cancel returnToGame"));

    scheduler->calls.clear();
    manager->UnsubscribeAllAutomaticNotifications();
    EXPECT_TRUE(manager->LocalNotificationsBlocked());
    // Unsubscribing sets the block and cancels as blocking does, so four lines and not five: the
    // sign-up is spared.
    EXPECT_EQ(scheduler->calls.size(), 4u);
}

TEST_F(NotificationManagerTest, TheGreetingNamesAPlayerWhoHasADisplayName)
{
    const auto manager = StartAt(Local(15, 12));
    const std::string message = "Only 2 hours left!";
    struct Case
    {
        std::optional<std::string> name;
        std::string greeting;
    };
    // A missing name and an empty one both give no greeting, so the message stays unchanged. The
    // greeting brings its own trailing space, so the message can be joined on directly.
    const Case cases[] = {{std::nullopt, ""}, {"", ""}, {"Mia Nowak", "Hi Mia Nowak. "}};
    for (const Case& c : cases)
    {
        // The manager holds the same account object, so a changed name counts from the next call
        // without a new manager.
        account->displayName = c.name;
        EXPECT_EQ(manager->TryGetGreetingWithName(), c.greeting);
        EXPECT_EQ(manager->TryAddGreetingWithName(message), c.greeting + message);
    }
}

TEST_F(NotificationManagerTest, TheDailyQuestsWarningComesInItsLastDaysTheEveningBeforeItsQuestRunsOut)
{
    const auto host = New<DailyQuestTestHost>();
    const auto dailyQuests = DailyQuestManager::CreateInstance(host, nullptr);
    Clock::Simulate(Local(15, 12).ToUniversalTime());
    // This manager gets the quest manager, so the quest calls below reach the scheduler without
    // the test calling it.
    NotificationManager::CreateInstance(account, dailyQuests, vip, scheduler);

    // Five of seven days left, with two the threshold: no warning, only the cancel of an old one.
    scheduler->calls.clear();
    host->state->Reset(7);
    // It is noon on the 15th, so a start on the 13th has two full days behind it and 7 - 2 = 5
    // left. The start on the 10th used further down has five behind it and 7 - 5 = 2 left, which
    // meets the threshold.
    host->state->SetChallengeStartDate(Local(13, 0));
    host->state->SetQuestTimerEnd(Local(17, 10));
    dailyQuests->SubmitCurrentDailyQuestCompletion();
    EXPECT_THAT(scheduler->calls, ElementsAre("Cancel dailyQuest3HoursLeftNotification"));

    // Two days left: the won quest's timer ends on the 17th at 12:00, so the warning fires on the 16th at 21:00.
    scheduler->calls.clear();
    host->state->SetChallengeStartDate(Local(10, 0));
    dailyQuests->SubmitCurrentDailyQuestCompletion();
    // The old warning is cancelled before the new one is scheduled. Both use one ID, so the
    // reverse order would remove the new one.
    EXPECT_THAT(scheduler->calls, ElementsAre("Cancel dailyQuest3HoursLeftNotification",
                                              "Schedule dailyQuest3HoursLeftNotification at 2026-01-16 19:00"));

    // A new challenge schedules anew; without the level it needs, nothing changes.
    scheduler->calls.clear();
    host->farthestLevel = 3;
    dailyQuests->ResetChallenge();
    // An empty list means that not even the cancel is sent.
    EXPECT_THAT(scheduler->calls, IsEmpty());
}

} // namespace
} // namespace fizzmere::meta
