#pragma once

#include "core/object/Ref.h"

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::device::local_notifications {

/// The stored switch of local notifications.
struct PersistentSettings
{
    bool notificationsAreEnabled = false;
};

class ISettings : public virtual Object
{
public:
    virtual bool GetNotificationsAreEnabled() = 0;
    virtual void SaveNotificationsAreEnabled(bool value) = 0;
};

/// Notifications start enabled on a device that has never stored the switch; the record is read only at construction.
class Settings : public ISettings
{
public:
    explicit Settings(Ref<runtime::ILocalStorageObject<PersistentSettings>> storage);

    bool GetNotificationsAreEnabled() override { return settings.notificationsAreEnabled; }

    /// Stores only a change.
    void SaveNotificationsAreEnabled(bool value) override;

private:
    Ref<runtime::ILocalStorageObject<PersistentSettings>> storage;
    PersistentSettings settings;
};

} // namespace fizzmere::device::local_notifications
