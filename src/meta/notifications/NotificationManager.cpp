/*
 * Turns the state of the daily quest and the VIP bonus into local reminders on the device. A full
 * pass runs at construction and at each resume: it renews the quest's warning, then schedules
 * either the VIP reminder or the come-back one. Quest events and saved settings rerun the quest
 * part alone, and a claimed bonus cancels the VIP reminder. Scheduling and cancelling both look
 * the type up in GetNotificationInfo, whose id is what the scheduler knows a reminder by.
 */
#include "meta/notifications/NotificationManager.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "device/activity/ActivityManager.h"
#include "device/local_notifications/IScheduler.h"
#include "engine/time/Clock.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/vip/VipManager.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/random/Lottery.h"
#include "runtime/random/SeededRandom.h"

#include <algorithm>
#include <array>
#include <limits>

namespace fizzmere::meta {

using device::local_notifications::Notification;
using runtime::VelmoraPlayerPrefs;

namespace {

/// 1 while blocked, 0 or absent otherwise. Not "LocalNotificationsEnabled": the scheduler's signed record of its own
/// switch has that name, and one would overwrite the other.
constexpr std::string_view BlockedPrefKey = "LocalNotificationsBlocked";

// CancelAllNotifications walks this list, so a type left out of it would keep its pending reminder
// when the player blocks notifications.
constexpr std::array allTypes{
    NotificationManager::NotificationType::DailyQuest3HoursLeft,
    NotificationManager::NotificationType::TournamentEnd,
    NotificationManager::NotificationType::TournamentJoinable,
    NotificationManager::NotificationType::ReturnToGame,
    NotificationManager::NotificationType::VipReward,
};

// The weights are equal, so no text is favoured. Each call draws from the generator, even when the
// caller wants only the reminder's id, as CancelNotfication does.
std::string ComeBackText(Ref<runtime::IRandom> random)
{
    runtime::SeededLottery<std::string> texts(std::move(random));
    texts.Add(1, L::Get("The kittens are hungry again. Come feed them some wafers!"));
    texts.Add(1, L::Get("The cats are missing you! Come back and bring some wafers!"));
    texts.Add(1, L::Get("The cats are already lining up, waiting for your wafers!"));
    return texts.PickRandomItem();
}

// Made on first use and never deleted, so no static destructor releases the manager at exit, when
// what it refers to may be gone already.
Ref<NotificationManager>& Slot()
{
    static auto& manager = *new Ref<NotificationManager>;
    return manager;
}

} // namespace

// The constructor schedules and subscribes before the slot is assigned, so Instance() does not
// return the new manager while it is still being built.
Ref<NotificationManager> NotificationManager::CreateInstance(Ref<accounts::IAccount> account,
                                                             Ref<DailyQuestManager> dailyQuestManager,
                                                             Ref<purchases::VipManager> vipManager,
                                                             Ref<device::local_notifications::IScheduler> scheduler)
{
    return Slot() = New<NotificationManager>(std::move(account), std::move(dailyQuestManager), std::move(vipManager),
                                             std::move(scheduler));
}

Ref<NotificationManager> NotificationManager::Instance()
{
    return Slot();
}

// The remainder brings the tick count into the range of int for the seed. The generator and the
// block exceptions must be ready before the body runs, because its first scheduling pass uses
// both.
NotificationManager::NotificationManager(Ref<accounts::IAccount> account, Ref<DailyQuestManager> dailyQuestManager,
                                         Ref<purchases::VipManager> vipManager,
                                         Ref<device::local_notifications::IScheduler> scheduler)
    : notificationBlockExceptions{NotificationType::TournamentJoinable},
      account(std::move(account)),
      dailyQuestManager(std::move(dailyQuestManager)),
      vipManager(std::move(vipManager)),
      scheduler(std::move(scheduler)),
      random(New<runtime::SeededRandom>(static_cast<int>(Clock::UtcNow().Ticks() % std::numeric_limits<int>::max())))
{
    ScheduleNotifications();
    device::ActivityManager::onResumeEvent.Subscribe(this, &NotificationManager::ScheduleNotifications);
    // Without a settings manager at this moment the subscription is skipped, and saved settings
    // then do not renew the quest's warning.
    if (const Weak<player_state::UserSettingsManager> settings = player_state::UserSettingsManager::Instance())
        settings->SettingsSaved.Subscribe(this, &NotificationManager::UpdateDailyQuestNotifications);
    // The parameter of the same name has been moved from, so this-> is needed to reach the member.
    if (this->dailyQuestManager)
    {
        this->dailyQuestManager->OnChallengeReset.Subscribe(this,
                                                            &NotificationManager::ScheduleDailyQuestNotifications);
        this->dailyQuestManager->OnQuestCompleted.Subscribe(this,
                                                            &NotificationManager::ScheduleDailyQuestNotifications);
    }
    // The id is shared, so this clears the device's slot for the come-back reminder too; a later
    // ScheduleNotifications fills it again.
    this->vipManager->BonusClaimed.Subscribe(this, [this] { CancelNotfication(NotificationType::VipReward); });
}

std::optional<NotificationManager::NotificationInfo>
NotificationManager::GetNotificationInfo(NotificationType type) const
{
    const std::string playNow = L::Get("Play now");
    // There is no default case, so a compiler that checks enum switches can point out a type added
    // without its reminder.
    switch (type)
    {
    case NotificationType::DailyQuest3HoursLeft:
        return NotificationInfo{"dailyQuest3HoursLeftNotification",
                                L::Get("Your daily quest expires in 3 hours. Don't miss it!"), playNow, 21};
    case NotificationType::TournamentEnd:
        return NotificationInfo{"tournamentEndNotification", L::Get("Are you in it to win it?"), playNow, 17};
    case NotificationType::TournamentJoinable:
        return NotificationInfo{"tournamentJoinable", L::Get("The tournament is now open for signups!"), playNow, 17};
    case NotificationType::ReturnToGame: return NotificationInfo{"returnToGame", ComeBackText(random), playNow, 21};
    case NotificationType::VipReward:
        // The come-back reminder's slot on the device: either replaces the other.
        return NotificationInfo{"returnToGame", L::Get("Your daily VIP reward is ready!"), playNow, 21};
    }
    return std::nullopt;
}

bool NotificationManager::LocalNotificationsBlocked() const
{
    return VelmoraPlayerPrefs::GetBool(BlockedPrefKey, false);
}

// Unblocking only stores the switch. Cancelled reminders return when something schedules them
// again, such as the next resume.
void NotificationManager::SetLocalNotificationsBlocked(bool blocked)
{
    VelmoraPlayerPrefs::SetBool(BlockedPrefKey, blocked);
    VelmoraPlayerPrefs::Save();
    if (blocked)
        CancelAllNotifications(false);
}

bool NotificationManager::IsBlockException(NotificationType type) const
{
    return std::ranges::find(notificationBlockExceptions, type) != notificationBlockExceptions.end();
}

void NotificationManager::CancelAllNotifications(bool includingExceptions)
{
    for (const NotificationType type : allTypes)
    {
        // TournamentJoinable is the one exception, so blocking leaves a pending sign-up reminder
        // in place.
        if (includingExceptions || !IsBlockException(type))
            CancelNotfication(type);
    }
}

void NotificationManager::CancelNotfication(NotificationType type)
{
    if (const std::optional<NotificationInfo> info = GetNotificationInfo(type))
        scheduler->CancelNotification(info->notificationID);
}

void NotificationManager::ScheduleNotification(NotificationType type, DateTime after)
{
    // The automatic passes keep running while blocked; this check is what holds their reminders
    // back.
    if (LocalNotificationsBlocked() && !IsBlockException(type))
        return;
    const std::optional<NotificationInfo> info = GetNotificationInfo(type);
    if (!info)
        return;

    DateTime day = after.Date();
    // For hour 21, an `after` of 20:59 keeps its day, while 21:00 moves on to 21:00 the next day.
    if (after.Hour() >= info->dayHour)
        day = day.AddDays(1);
    const DateTime when = day + TimeSpan::FromHours(info->dayHour);
    // An hour that has passed already, such as the quest's warning on its last evening, would show at once, and again
    // at every return and save that schedules it anew.
    if (when.ToUniversalTime().Ticks() <= Clock::UtcNow().Ticks())
        return;

    const auto notification = New<Notification>(info->notificationID);
    // The hour was worked out in local time, but the scheduler takes UTC.
    notification->utcWhen = when.ToUniversalTime();
    notification->body = info->alertBody;
    notification->badgeCount = 1;
    scheduler->ScheduleNotification(notification);
}

void NotificationManager::ScheduleNotifications()
{
    ScheduleDailyQuestNotifications();
    // Local midnight has hour 0, so ScheduleNotification does not move the day on. The VIP
    // reminder falls at 21:00 today, or is dropped once that hour has passed; the come-back
    // reminder falls at 21:00 tomorrow.
    const DateTime today = Clock::Now().Date();
    if (vipManager->UserIsVip() && vipManager->IsBonusPending())
        ScheduleNotification(NotificationType::VipReward, today);
    else
        ScheduleNotification(NotificationType::ReturnToGame, today.AddDays(1));
}

void NotificationManager::UpdateDailyQuestNotifications()
{
    ScheduleDailyQuestNotifications();
}

// Cancels before it decides, so a warning that no longer applies, for instance after a completed
// quest, does not stay on the device. Without an available challenge it touches nothing.
void NotificationManager::ScheduleDailyQuestNotifications()
{
    if (!dailyQuestManager || !dailyQuestManager->IsChallengeAvailable())
        return;
    CancelNotfication(NotificationType::DailyQuest3HoursLeft);
    const int daysLeft = dailyQuestManager->DaysLeftInChallenge();
    // With daysToEndNotification at 2, the warning is scheduled for 1 or 2 days left, but not for
    // 3 or 0. If the quest expires at midnight as the 10th begins, one day back is the start of
    // the 9th, and hour 21 puts the warning 3 hours before the end.
    if (daysLeft != 0 && daysLeft <= dailyQuestManager->Config()->daysToEndNotification)
        ScheduleNotification(NotificationType::DailyQuest3HoursLeft,
                             dailyQuestManager->CurrentQuestExpiryEnd().AddDays(-1));
}

// The event subscriptions stay in place; only the stored switch stops their later scheduling.
void NotificationManager::UnsubscribeAllAutomaticNotifications()
{
    SetLocalNotificationsBlocked(true);
}

std::string NotificationManager::TryAddGreetingWithName(const std::string& message) const
{
    return TryGetGreetingWithName() + message;
}

// The space is added outside the translated text, so a translation need not end in one, and
// TryAddGreetingWithName can simply join the two parts.
std::string NotificationManager::TryGetGreetingWithName() const
{
    const std::optional<std::string> name = account->GetDisplayName();
    if (!name || name->empty())
        return {};
    return Format(L::Get("Hi {0}."), *name) + " ";
}

} // namespace fizzmere::meta
