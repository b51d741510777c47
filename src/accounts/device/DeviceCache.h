/*
 * Holds what the backend last answered about this device and splits access to it: IDeviceCache
 * reads the device, IDeviceState forgets it, and DeviceCache itself also exposes the hash and time
 * that decide on the next registration.
 */
#pragma once

#include "core/time/DateTime.h"
#include "runtime/prefs/LocalStorage.h"

#include <optional>
#include <string>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {

/// This installation as the backend knows it.
struct CloudDevice
{
    std::string cloudId;
    std::string playerId;
    bool pushEnabled = false;
    std::string countryCode;
};

class IDeviceCache : public virtual Object
{
public:
    bool HasValidDevice() const { return GetDevice().has_value(); }
    virtual std::optional<CloudDevice> GetDevice() const = 0;
};

class IDeviceState : public virtual Object
{
public:
    virtual void ResetDevice() = 0;
};

/// The last successful registration of the device; it outlives the run.
class DeviceCache : public IDeviceCache, public IDeviceState
{
public:
    struct Registration
    {
        std::optional<CloudDevice> cloudDevice;

        /// Of the description that was sent.
        std::optional<std::string> deviceHash;
        DateTime refreshedAt;
    };

    DeviceCache();

    std::optional<CloudDevice> GetDevice() const override { return registration.cloudDevice; }
    // Drops the device and its hash but keeps the time. The missing device alone is enough for
    // DeviceRegistrator to register again.
    void ResetDevice() override { SetRegistration({.refreshedAt = registration.refreshedAt}); }

    const Registration& GetRegistration() const { return registration; }
    void SetRegistration(Registration value);

    static void RegisterTypes(TypeModule& module);

private:
    // Declared before registration because the constructor loads registration through it, and
    // members are initialised in declaration order.
    Ref<runtime::ILocalStorageObject<Registration>> storage;
    Registration registration;
};

} // namespace fizzmere::accounts
