#pragma once

#include "device/local_notifications/IScheduler.h"

namespace fizzmere::device::local_notifications {

class INotificationRepository;
class IPlatformAdapter;
class ISettings;

/// Stores every reminder, also while notifications are disabled, so that enabling them can hand all over to the
/// device. A reminder whose time has passed is still handed over, and dropped from the store at the next read.
class Scheduler : public IScheduler
{
public:
    Scheduler(Ref<IPlatformAdapter> platform, Ref<INotificationRepository> repository, Ref<ISettings> settings);

    void EnableNotifications() override;
    void DisableNotifications() override;
    void ScheduleNotification(Ref<Notification> notification) override;
    void CancelNotification(const std::string& id) override;
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId) override;
    bool AreNotificationsEnabled() override;
    bool Contains(const std::string& id) override;

private:
    Ref<IPlatformAdapter> platform;
    Ref<INotificationRepository> repository;
    Ref<ISettings> settings;
};

} // namespace fizzmere::device::local_notifications
