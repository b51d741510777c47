/*
 * Keeps the last registration in memory, reading the stored record once at construction and
 * writing it back through SetRegistration, so lookups never touch storage.
 */
#include "accounts/device/DeviceCache.h"

#include "core/types/TypeRegistry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

DeviceCache::DeviceCache()
    : storage(runtime::SignedRecord<Registration>("DeviceSynchronization", "CloudDeviceStorage")),
      registration(storage->Load())
{}

void DeviceCache::SetRegistration(Registration value)
{
    registration = std::move(value);
    storage->Save(registration);
}

void DeviceCache::RegisterTypes(TypeModule& module)
{
    module.Add<CloudDevice>("VelmoraModules.DeviceSynchronization.CloudDevice")
        .Json("_id", &CloudDevice::cloudId)
        .Json("playerId", &CloudDevice::playerId)
        .Json("pushEnabled", &CloudDevice::pushEnabled)
        .Json("countryCode", &CloudDevice::countryCode);
    // These keys are the format of records already on devices: after a rename, the old value would
    // no longer be found under the new key.
    module.Add<Registration>("VelmoraModules.DeviceSynchronization.PersistedState")
        .Json("cloudDevice", &Registration::cloudDevice)
        .Json("deviceHash", &Registration::deviceHash)
        .Json("refreshedAt", &Registration::refreshedAt);
}

} // namespace fizzmere::accounts
