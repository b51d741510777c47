#pragma once

#include "accounts/device/DeviceCache.h"
#include "accounts/sync/CloudSynchronizable.h"
#include "cloud/request/CloudRequestRunnerInterceptor.h"
#include "cloud/request/RequestPriority.h"

#include <functional>

// Registers this device with the backend, and keeps the backend's picture of it up to date.

namespace fizzmere::cloud {
class IRequestFactory;
struct LocalDeviceInfoDTO;
} // namespace fizzmere::cloud

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::accounts {

class IDeviceRegistrator : public virtual Object
{
public:
    /// Makes a request only when the backend's picture of the device is missing or out of date. A player who waits
    /// for it asks for an interactive one, which gives up sooner.
    virtual Routine CreateOrUpdateDevice(cloud::RequestPriority priority) = 0;

    /// The last request that it made got no answer at all: none in time, or no connection.
    virtual bool ServerWasSilent() const = 0;
};

/// Registrations may overlap; the last answer wins.
class DeviceRegistrator : public CloudSynchronizable<DeviceCache::Registration>,
                          public IDeviceRegistrator,
                          public cloud::IClientDeviceRegistrator
{
public:
    struct Setup
    {
        Ref<DeviceCache> cache;
        Ref<cloud::IRequestFactory> requestFactory;
        Ref<runtime::ISystemInfo> systemInfo;
        Ref<runtime::IInstallId> installId;
        std::function<std::string()> getPushPlayerId;
    };

    explicit DeviceRegistrator(Setup setup) : setup(std::move(setup)) {}

    Routine CreateOrUpdateDevice(cloud::RequestPriority priority) override;
    Routine Register() override { return CreateOrUpdateDevice(cloud::RequestPriority::Default); }
    bool ServerWasSilent() const override { return serverWasSilent; }

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::None; }
    Routine Synchronize(Ref<Result> result) override;
    void OnNewData(const DeviceCache::Registration& data) override;

    static std::string BuildHash(const cloud::LocalDeviceInfoDTO& device);

private:
    Routine RunRequest(cloud::RequestPriority priority, Ref<Result> result);
    bool ShouldRunCreateOrUpdateDeviceRequest() const;
    cloud::LocalDeviceInfoDTO BuildDeviceInfo() const;

    bool serverWasSilent = false;

    Setup setup;
};

foundation::SystemBuilder DeviceSynchronizationSystemBuilder();

} // namespace fizzmere::accounts
