/*
 * Holds the stored on/off switch for notifications in memory, read once at construction and
 * written back only when its value changes.
 */
#include "device/local_notifications/Settings.h"

#include "core/Error.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::device::local_notifications {

namespace {

/// A record that does not decode holds false, so that reminders stay stored but off the device.
PersistentSettings Load(runtime::ILocalStorageObject<PersistentSettings>& storage)
{
    // A first run, with no record yet, starts with notifications on. That differs from a damaged
    // record, which reads as off.
    if (!storage.Exists())
        storage.Save(PersistentSettings{.notificationsAreEnabled = true});
    try
    {
        return storage.Load();
    }
    catch (const Error& error)
    {
        runtime::Log::Warning("LocalNotifications",
                              "The stored switch does not decode, and reads as off: " + error.Message());
        // The damaged record is not rewritten here; it stays until a change of the switch saves
        // over it.
        return {};
    }
}

} // namespace

Settings::Settings(Ref<runtime::ILocalStorageObject<PersistentSettings>> storage)
    : storage(std::move(storage)), settings(Load(*this->storage))
{}

void Settings::SaveNotificationsAreEnabled(bool value)
{
    // An unchanged value costs no write to storage.
    if (value == settings.notificationsAreEnabled)
        return;
    settings.notificationsAreEnabled = value;
    storage->Save(settings);
}

} // namespace fizzmere::device::local_notifications
