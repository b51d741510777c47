/*
 * Translates reminders into records for the phone's notification service and keeps a stored list
 * that ties each reminder's id to the integer the service returned. Scheduling, updating and
 * cancelling go through that list, and each change to it is followed by a save. In the other
 * direction, an arriving notification or the intent that opened the game is turned back into a
 * reminder and raised through NotificationReceived. The reminder's id makes the round trip inside
 * the custom data, which travels as JSON text in the record.
 */
#include "device/local_notifications/PlatformAdapterAndroid.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "platform/notifications/LocalNotificationService.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/tools/DateHelper.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <algorithm>

namespace fizzmere::device::local_notifications {

namespace {

using platform::LocalNotificationRecord;
using platform::LocalNotificationService;

// These are the values of Android's own importance scale, where 4 may pop up on screen and 3 makes
// a sound without popping up.
constexpr int ImportanceHigh = 4;
constexpr int ImportanceDefault = 3;

double EpochOf(DateTime value)
{
    return runtime::DateTimeExtensions::ToUtcEpoch(value);
}

} // namespace

PlatformAdapterAndroid::PlatformAdapterAndroid(
    Ref<runtime::ILocalStorageObject<PersistentAndroidNotificationList>> storage, Ref<runtime::IVelmoraDateTime> clock,
    Ref<analytics::IAnalytics> analytics, Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : storage(std::move(storage)),
      clock(std::move(clock)),
      analytics(std::move(analytics)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents))
{
    // Loading must come before the removal of expired records, because that step saves the list:
    // run first, it would overwrite the stored record with an empty one.
    RegisterNotificationChannels();
    LoadNotificationsFromLocalStorage();
    RemoveExpiredPersistentNotifications();
    SubscribeForNotificationReceived();
    SubscribeForApplicationLifeCycleEvents();
}

void PlatformAdapterAndroid::Schedule(const Ref<Notification>& notification)
{
    AddNotification(notification);
    Store();
}

void PlatformAdapterAndroid::Update(const Ref<Notification>& notification)
{
    // Expired records go first, so an id whose notification has already fired is not found below
    // and is sent as a new notification instead of an update to one that is no longer pending.
    RemoveExpiredPersistentNotifications();
    const std::string id = notification->id.value_or("");
    const auto found = FindPersistentNotificationFromId(id);
    if (found == notifications.end())
    {
        // The record was lost, or failed its signature: the reminder must still reach the phone.
        Schedule(notification);
        return;
    }
    // The integer is copied out because erasing the record invalidates the iterator. The new
    // record keeps the same integer, so a later Cancel still reaches the updated notification.
    const std::int32_t androidId = found->androidId;
    LocalNotificationRecord record = ConvertToAndroidNotification(*notification);
    LocalNotificationService::Instance().UpdateScheduledNotification(androidId, record, ChannelOf(*notification));
    notifications.erase(found);
    notifications.push_back({id, androidId, record.fireTime});
    Store();
}

void PlatformAdapterAndroid::Cancel(const std::string& id)
{
    const auto found = FindPersistentNotificationFromId(id);
    if (found == notifications.end())
        return;
    LocalNotificationService::Instance().CancelNotification(found->androidId);
    notifications.erase(found);
    Store();
}

void PlatformAdapterAndroid::Schedule(const std::vector<Ref<Notification>>& many)
{
    // The whole batch is saved once after the loop, not once per reminder. When an id occurs twice
    // in the batch, the later reminder replaces the earlier one.
    for (const Ref<Notification>& notification : many)
        AddNotification(notification);
    Store();
}

void PlatformAdapterAndroid::CancelAll()
{
    // This reaches every notification of the service, including ones the list has lost track of,
    // so the list can simply be emptied.
    LocalNotificationService::Instance().CancelAllNotifications();
    notifications.clear();
    Store();
}

void PlatformAdapterAndroid::RegisterNotificationChannels()
{
    LocalNotificationService& service = LocalNotificationService::Instance();
    service.RegisterNotificationChannel({.id = std::string(CHANNEL_ID_DEFAULT),
                                         .name = "Default",
                                         .description = "Normal notifications",
                                         .importance = ImportanceHigh});
    service.RegisterNotificationChannel({.id = std::string(CHANNEL_ID_UNINTRUSIVE),
                                         .name = "Unintrusive",
                                         .description = "Unintrusive notifications",
                                         .importance = ImportanceDefault});
}

/// A record that is missing, fails its signature or does not decode gives an empty list.
void PlatformAdapterAndroid::LoadNotificationsFromLocalStorage()
{
    // On the first run an empty list is written, so that the load below finds a record.
    if (!storage->Exists())
        storage->Save({});
    try
    {
        notifications = storage->Load();
    }
    catch (const Error&)
    {
        notifications.clear();
    }
}

/// Only the list forgets them: the phone has shown them already.
void PlatformAdapterAndroid::RemoveExpiredPersistentNotifications()
{
    // A record due exactly now is kept: with now at 200, one for 199 is forgotten and one for 200
    // stays.
    const double now = EpochOf(clock->UtcNow());
    std::erase_if(notifications,
                  [now](const PersistentAndroidNotification& record) { return EpochOf(record.fireTime) < now; });
    Store();
}

void PlatformAdapterAndroid::SubscribeForNotificationReceived()
{
    // The service keeps the callback, so it holds only a weak reference: it does not keep the
    // adapter alive, and does nothing once the adapter is gone. The false marks a notification
    // that arrived while the game ran, not one that was opened.
    LocalNotificationService::Instance().OnNotificationReceived(
        [self = Weak(this)](const platform::NotificationIntent& intent) {
            if (self)
                self->NotificationReceived.Raise({ConvertFromAndroidNotification(intent.notification), false});
        });
}

void PlatformAdapterAndroid::SubscribeForApplicationLifeCycleEvents()
{
    // Both ways into the game lead to the same check: a return from the background and a fresh
    // start. The fresh start waits for the end of boot to raise the event.
    applicationLifeCycleEvents->ApplicationWillEnterForeground.Subscribe(
        this, &PlatformAdapterAndroid::GetLastRespondedNotification);
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &PlatformAdapterAndroid::GetLastRespondedNotification);
}

void PlatformAdapterAndroid::AddNotification(const Ref<Notification>& notification)
{
    // The old notification is cancelled before the new one is sent, which keeps one record per id.
    RemoveNotificationsWithId(notification->id.value_or(""));
    LocalNotificationRecord record = ConvertToAndroidNotification(*notification);
    // The time is copied before the record is moved into the service, since the list entry still
    // needs it afterwards.
    const DateTime fireTime = record.fireTime;
    const int androidId =
        LocalNotificationService::Instance().SendNotification(std::move(record), ChannelOf(*notification));
    notifications.push_back({notification->id.value_or(""), androidId, fireTime});
}

void PlatformAdapterAndroid::RemoveNotificationsWithId(const std::string& id)
{
    // Only a notification that is still due is cancelled on the phone. With now at 200, a record
    // for 250 is cancelled and dropped, while one for 150 is only dropped, as it has already
    // fired. The predicate thus has a side effect, and relies on erase_if calling it exactly once
    // per record.
    const double now = EpochOf(clock->UtcNow());
    std::erase_if(notifications, [&](const PersistentAndroidNotification& record) {
        if (record.id != id)
            return false;
        if (EpochOf(record.fireTime) >= now)
            LocalNotificationService::Instance().CancelNotification(record.androidId);
        return true;
    });
}

PersistentAndroidNotificationList::iterator
PlatformAdapterAndroid::FindPersistentNotificationFromId(const std::string& id)
{
    return std::ranges::find(notifications, id, &PersistentAndroidNotification::id);
}

void PlatformAdapterAndroid::GetLastRespondedNotification()
{
    // No intent means that the game was not opened through a notification, and nothing is raised.
    // The true passed below marks the event as an opened notification.
    const std::optional<platform::NotificationIntent> intent =
        LocalNotificationService::Instance().GetLastNotificationIntent();
    if (!intent)
        return;
    NotificationReceived.Raise({ConvertFromAndroidNotification(intent->notification), true});
}

void PlatformAdapterAndroid::Store()
{
    storage->Save(notifications);
}

/// Writes the id into the caller's custom data, so that the phone hands it back when the notification is opened.
LocalNotificationRecord PlatformAdapterAndroid::ConvertToAndroidNotification(Notification& notification)
{
    // This changes the caller's own object and overwrites any value already stored under the key.
    // It must happen before the loop that copies the custom data into the JSON.
    notification.customData[std::string(LocalNotificationCustomDataKeys::ID)] = notification.id.value_or("");
    const auto data = New<JsonMap>();
    for (const auto& [key, value] : notification.customData)
        data->Set(key, value);
    return {.title = notification.title.value_or(""),
            .text = notification.body.value_or(""),
            .smallIcon = "notification_icon_small",
            .largeIcon = "app_icon_velmora",
            .fireTime = notification.utcWhen,
            .intentData = data->ToString(),
            .number = 0,
            .shouldAutoCancel = true,
            .showTimestamp = true};
}

/// Entries of the intent data that are not text are left out.
Ref<Notification> PlatformAdapterAndroid::ConvertFromAndroidNotification(const LocalNotificationRecord& record)
{
    // Only the custom data, id, title and body come back from the phone. The due time, the group
    // and the importance keep the defaults of a new Notification, so listeners cannot rely on
    // them. If the intent data is not a JSON map, the custom data and the id stay unset as well.
    // The subtitle is never sent to the phone and is therefore empty here.
    const auto notification = New<Notification>();
    if (const Ref<JsonMap> data = ParseJsonMap(record.intentData))
    {
        for (const auto& [key, value] : *data)
            if (const std::string* text = value.TryGet<std::string>())
                notification->customData[key] = *text;
        const auto id = notification->customData.find(std::string(LocalNotificationCustomDataKeys::ID));
        if (id != notification->customData.end())
            notification->id = id->second;
    }
    notification->title = record.title;
    notification->body = record.text;
    notification->subtitle = "";
    return notification;
}

// An important reminder goes to the "default" channel, registered with importance 4, and any other
// to "unintrusive", registered with 3.
std::string PlatformAdapterAndroid::ChannelOf(const Notification& notification)
{
    return std::string(notification.isImportant ? CHANNEL_ID_DEFAULT : CHANNEL_ID_UNINTRUSIVE);
}

} // namespace fizzmere::device::local_notifications
