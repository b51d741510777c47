/*
 * Coordinates three parts: the repository holds all reminders, the settings hold the on/off
 * switch, and the platform adapter is told about changes only while the switch is on. Scheduling
 * and cancelling therefore update the repository in either state. Notifications reported by the
 * platform are raised again on the scheduler's own event.
 */
#include "device/local_notifications/Scheduler.h"

#include "core/text/Text.h"
#include "device/local_notifications/NotificationRepository.h"
#include "device/local_notifications/PlatformAdapter.h"
#include "device/local_notifications/Settings.h"

namespace fizzmere::device::local_notifications {

Scheduler::Scheduler(Ref<IPlatformAdapter> platform, Ref<INotificationRepository> repository, Ref<ISettings> settings)
    : platform(std::move(platform)), repository(std::move(repository)), settings(std::move(settings))
{
    this->platform->NotificationReceived.Subscribe(
        this, [this](const NotificationReceivedEventArgs& received) { NotificationReceived.Raise(received); });
}

void Scheduler::EnableNotifications()
{
    if (settings->GetNotificationsAreEnabled())
        return;
    settings->SaveNotificationsAreEnabled(true);
    // The switch was off until now, so the device holds nothing from this list. GetAll purges
    // first, which keeps overdue reminders from being handed over.
    platform->Schedule(repository->GetAll());
}

void Scheduler::DisableNotifications()
{
    if (!settings->GetNotificationsAreEnabled())
        return;
    settings->SaveNotificationsAreEnabled(false);
    // The repository is left alone, so a later EnableNotifications can schedule the same reminders
    // again.
    platform->CancelAll();
}

void Scheduler::ScheduleNotification(Ref<Notification> notification)
{
    if (!notification->id || IsBlank(*notification->id))
        return;

    // This lookup drops overdue reminders, so an id whose earlier reminder has passed counts as
    // new and takes the Schedule branch.
    const Ref<Notification> stored = repository->GetById(*notification->id);
    const bool isEnabled = settings->GetNotificationsAreEnabled();
    if (stored)
    {
        if (isEnabled)
            platform->Update(notification);
        // The old object goes and the new one is appended below, so a replaced reminder moves to
        // the end of the stored order.
        repository->Remove(stored);
    }
    else if (isEnabled)
        platform->Schedule(notification);
    repository->Add(std::move(notification));
}

void Scheduler::CancelNotification(const std::string& id)
{
    const Ref<Notification> stored = repository->GetById(id);
    if (!stored)
        return;
    if (settings->GetNotificationsAreEnabled())
        platform->Cancel(id);
    repository->Remove(stored);
}

void Scheduler::CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId)
{
    // The group is copied out first because its ids are needed to cancel on the device, and they
    // are gone once the repository has removed them.
    const NotificationList inGroup = repository->GetAllWithGroupId(groupId);
    if (settings->GetNotificationsAreEnabled())
    {
        for (const Ref<Notification>& notification : inGroup)
            platform->Cancel(notification->id.value_or(""));
    }
    repository->RemoveAllWithGroupId(groupId);
}

bool Scheduler::AreNotificationsEnabled()
{
    return settings->GetNotificationsAreEnabled();
}

bool Scheduler::Contains(const std::string& id)
{
    return static_cast<bool>(repository->GetById(id));
}

} // namespace fizzmere::device::local_notifications
