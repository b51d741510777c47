// The reminders that a handler may want before an activated instance expires: scheduled as it is activated or its
// record changes, and cancelled as it ends.

#include "device/local_notifications/IScheduler.h"
#include "liveops/features/FeatureManager.h"

#include <fmt/format.h>

namespace fizzmere::liveops {

namespace {

/// The reminders that a handler wants before an instance expires, if any.
std::optional<FeatureNotificationSettings> ExpirySettingsOf(const Ref<IFeatureNotifications>& notifications)
{
    return notifications ? notifications->GetFeatureNotificationSettings() : std::nullopt;
}

/// One name for scheduling a reminder and for cancelling it again.
std::string ExpiryNotificationId(const FeatureManager::ActivatedInstance& instance, int secondsBefore)
{
    return fmt::format("{0}_expires_{1}", instance->GetFeatureData()->Id(), secondsBefore);
}

} // namespace

void FeatureManager::ScheduleNotifications(const Handler& handler, const ActivatedInstance& instance)
{
    const auto notifications = As<IFeatureNotifications>(handler);
    const std::optional<FeatureNotificationSettings> settings = ExpirySettingsOf(notifications);
    if (!settings)
        return;
    const std::int64_t left = GetTimeLeftToFeatureDurationEnd(handler, instance);
    const std::int64_t now = ServerTime();
    for (const int before : settings->GetNotificationTimes())
    {
        if (before >= left)
            continue;
        auto notification = New<device::local_notifications::Notification>(ExpiryNotificationId(instance, before));
        notification->utcWhen = DateTime::UnixEpoch().AddSeconds(static_cast<double>(left - before + now));
        notification->body = notifications->GetNotificationText(TimeSpan::FromSeconds(before), instance);
        notification->badgeCount = 1;
        scheduler->ScheduleNotification(notification);
    }
}

void FeatureManager::CancelNotifications(const Handler& handler, const ActivatedInstance& instance)
{
    const std::optional<FeatureNotificationSettings> settings = ExpirySettingsOf(As<IFeatureNotifications>(handler));
    if (!settings)
        return;
    for (const int before : settings->GetNotificationTimes())
        scheduler->CancelNotification(ExpiryNotificationId(instance, before));
}

} // namespace fizzmere::liveops
