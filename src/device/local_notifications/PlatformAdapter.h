#pragma once

#include "device/local_notifications/IScheduler.h"

#include <vector>

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::device::local_notifications {

/// The only part that talks to the device's notifications.
class IPlatformAdapter : public virtual Object
{
public:
    Event<const NotificationReceivedEventArgs&> NotificationReceived;

    virtual void Schedule(const Ref<Notification>& notification) = 0;

    /// Replaces the reminder with the same id.
    virtual void Update(const Ref<Notification>& notification) = 0;
    virtual void Cancel(const std::string& id) = 0;
    virtual void Schedule(const std::vector<Ref<Notification>>& notifications) = 0;
    virtual void CancelAll() = 0;
};

/// For a device without local notifications: it does nothing, and nothing arrives.
class NullPlatformAdapter : public IPlatformAdapter
{
public:
    void Schedule(const Ref<Notification>&) override {}
    void Update(const Ref<Notification>&) override {}
    void Cancel(const std::string&) override {}
    void Schedule(const std::vector<Ref<Notification>>&) override {}
    void CancelAll() override {}
};

/// Makes the adapter of the device that the game runs on.
class PlatformAdapterFactory
{
public:
    PlatformAdapterFactory(Ref<analytics::IAnalytics> analytics,
                           Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    Ref<IPlatformAdapter> CreatePlatform() const;

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

} // namespace fizzmere::device::local_notifications
