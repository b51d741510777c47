#pragma once

#include "core/time/DateTime.h"
#include "device/local_notifications/PlatformAdapter.h"

// Hands the reminders to the phone's notification service, and hears which arrived or opened the game.

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
class IVelmoraDateTime;
} // namespace fizzmere::runtime

namespace fizzmere::platform {
struct LocalNotificationRecord;
}

namespace fizzmere::device::local_notifications {

/// Ties one of the game's notifications to the integer that the phone gave it.
struct PersistentAndroidNotification
{
    std::string id;
    std::int32_t androidId = 0;
    /// In UTC.
    DateTime fireTime;
};

using PersistentAndroidNotificationList = std::vector<PersistentAndroidNotification>;

/// Sends the reminders to the phone's local-notification service, and reports those that arrive while the game runs
/// and the one that opened it. Its list of the phone's integers is kept, so that an update or a cancel after a
/// restart reaches the right notification.
class PlatformAdapterAndroid : public IPlatformAdapter
{
public:
    static constexpr std::string_view CHANNEL_ID_DEFAULT = "default";
    static constexpr std::string_view CHANNEL_ID_UNINTRUSIVE = "unintrusive";

    PlatformAdapterAndroid(Ref<runtime::ILocalStorageObject<PersistentAndroidNotificationList>> storage,
                           Ref<runtime::IVelmoraDateTime> clock, Ref<analytics::IAnalytics> analytics,
                           Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    void Schedule(const Ref<Notification>& notification) override;

    /// One that the list does not hold is sent as new.
    void Update(const Ref<Notification>& notification) override;
    void Cancel(const std::string& id) override;
    void Schedule(const std::vector<Ref<Notification>>& notifications) override;
    void CancelAll() override;

    /// The list as it is kept.
    const PersistentAndroidNotificationList& PersistentNotifications() const { return notifications; }

private:
    static void RegisterNotificationChannels();
    void LoadNotificationsFromLocalStorage();
    void RemoveExpiredPersistentNotifications();
    void SubscribeForNotificationReceived();
    void SubscribeForApplicationLifeCycleEvents();

    /// Any older record of the id goes first, and its notification too while it is still to come, so that one id
    /// never stands for two of the phone's notifications.
    void AddNotification(const Ref<Notification>& notification);
    void RemoveNotificationsWithId(const std::string& id);
    PersistentAndroidNotificationList::iterator FindPersistentNotificationFromId(const std::string& id);
    void GetLastRespondedNotification();
    void Store();

    static platform::LocalNotificationRecord ConvertToAndroidNotification(Notification& notification);
    static Ref<Notification> ConvertFromAndroidNotification(const platform::LocalNotificationRecord& notification);
    static std::string ChannelOf(const Notification& notification);

    Ref<runtime::ILocalStorageObject<PersistentAndroidNotificationList>> storage;
    Ref<runtime::IVelmoraDateTime> clock;
    Ref<analytics::IAnalytics> analytics;
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    PersistentAndroidNotificationList notifications;
};

} // namespace fizzmere::device::local_notifications
