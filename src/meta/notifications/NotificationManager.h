#pragma once

#include "core/object/Ref.h"
#include "core/time/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::device::local_notifications {
class IScheduler;
}

namespace fizzmere::purchases {
class VipManager;
}

namespace fizzmere::runtime {
class IRandom;
}

namespace fizzmere::meta {

class DailyQuestManager;

/// The game's own reminders on the device: the daily quest's last hours, the tournament's sign-up, the VIP reward and
/// the come-back reminder, each at its hour of the local day. Holds the player's switch that blocks them, and the
/// greeting that the timed features put before their own expiry texts. One per run; main thread only.
class NotificationManager : public Object
{
public:
    enum class NotificationType
    {
        DailyQuest3HoursLeft = 0,
        TournamentEnd = 1,
        TournamentJoinable = 2,
        ReturnToGame = 3,
        VipReward = 4,
    };

    /// A type's reminder, made afresh for each use so that its text is in the current language.
    struct NotificationInfo
    {
        /// A new reminder with the same id replaces the old one on the device.
        std::string notificationID;
        std::string alertBody;
        /// Not put into the reminder.
        std::string alertAction;
        /// The hour of the local day at which it fires.
        int dayHour = 0;
    };

    /// Makes the one manager, which schedules at once and again on every return to the foreground.
    static Ref<NotificationManager> CreateInstance(Ref<accounts::IAccount> account,
                                                   Ref<DailyQuestManager> dailyQuestManager,
                                                   Ref<purchases::VipManager> vipManager,
                                                   Ref<device::local_notifications::IScheduler> scheduler);

    /// Empty before CreateInstance.
    static Ref<NotificationManager> Instance();

    /// None for a value outside the enumeration.
    std::optional<NotificationInfo> GetNotificationInfo(NotificationType type) const;

    /// The player's switch; while it is set only the block exceptions reach the device.
    bool LocalNotificationsBlocked() const;

    /// Blocking also cancels every type but the block exceptions.
    void SetLocalNotificationsBlocked(bool blocked);

    void CancelAllNotifications(bool includingExceptions);
    void CancelNotfication(NotificationType type);

    /// At the type's hour of the day of `after`, or of the next day when that hour has begun; `after` is local time.
    void ScheduleNotification(NotificationType type, DateTime after);

    /// The daily quest's warning, then the VIP reminder or else the come-back reminder for tomorrow evening.
    void ScheduleNotifications();
    void UpdateDailyQuestNotifications();

    /// Blocks, as the settings' switch does.
    void UnsubscribeAllAutomaticNotifications();

    /// The greeting, then the message; the message alone for a player without a name.
    std::string TryAddGreetingWithName(const std::string& message) const;

    /// "Hi NAME. " in the player's language, or empty for a player without a name.
    std::string TryGetGreetingWithName() const;

private:
    friend Access;
    NotificationManager(Ref<accounts::IAccount> account, Ref<DailyQuestManager> dailyQuestManager,
                        Ref<purchases::VipManager> vipManager, Ref<device::local_notifications::IScheduler> scheduler);

    bool IsBlockException(NotificationType type) const;
    void ScheduleDailyQuestNotifications();

    std::vector<NotificationType> notificationBlockExceptions;
    Ref<accounts::IAccount> account;
    /// None leaves the daily quest's reminder alone.
    Ref<DailyQuestManager> dailyQuestManager;
    Ref<purchases::VipManager> vipManager;
    Ref<device::local_notifications::IScheduler> scheduler;
    /// A generator of its own, so that the reminder's text drawn at the start does not move the levels' draws.
    Ref<runtime::IRandom> random;
};

} // namespace fizzmere::meta
