/*
 * Decides whether the device has to be described to the backend again, sends the description and
 * caches the answer. CreateOrUpdateDevice runs a request and stores its result itself, while
 * Synchronize only fills the result and leaves storing to a later OnNewData. The cache is shared
 * with the authentication and targeting providers, so a stored or reset device changes at once
 * what they offer. The system builder at the end wires these parts together and starts the first
 * registration.
 */
#include "accounts/device/DeviceRegistrator.h"

#include "accounts/device/CloudRequestsObserver.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/DeviceRecords.h"
#include "cloud/request/TargetingParameters.h"
#include "content/localization/LanguageCode.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/text/Numbers.h"
#include "device/push/IPushNotification.h"
#include "engine/time/Clock.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/install/InstallId.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::accounts {

using namespace cloud;

namespace {

// A registration stored on 1 March is due again on 31 March at the same time of day, even if
// nothing about the device has changed.
constexpr int refreshPeriodInDays = 30;

/// Raising it makes every device register once more.
constexpr const char* hashVersion = "2";

/// Signs with the device's id: the registration always, and device requests once that has succeeded.
class DeviceAuthenticationProvider : public IAuthenticationProvider
{
public:
    DeviceAuthenticationProvider(AuthenticationMode mode, Ref<IDeviceCache> cache, Ref<runtime::ISystemInfo> systemInfo)
        : mode(mode), cache(std::move(cache)), systemInfo(std::move(systemInfo))
    {}

    AuthenticationMode GetAuthorizationMode() const override { return mode; }
    // The registration itself can't depend on a cached device, since it is what obtains one.
    // Device mode has to wait for it, and becomes unavailable again after ResetDevice.
    bool IsAvailable() const override
    {
        return mode == AuthenticationMode::DeviceRegistration || cache->HasValidDevice();
    }
    std::string GetSecretPart() const override { return systemInfo->GetDeviceId(); }

private:
    AuthenticationMode mode;
    Ref<IDeviceCache> cache;
    Ref<runtime::ISystemInfo> systemInfo;
};

// Adds the country that the backend reported for the device; until a device is cached it adds
// nothing.
class DeviceTargetingParametersProvider : public ITargetingParametersProvider
{
public:
    explicit DeviceTargetingParametersProvider(Ref<IDeviceCache> cache) : cache(std::move(cache)) {}

    Ref<JsonMap> GetAdditionalTargetingParameters() const override
    {
        const auto device = cache->GetDevice();
        return device ? JsonMap::Of({{"countryCode", device->countryCode}}) : New<JsonMap>();
    }

private:
    Ref<IDeviceCache> cache;
};

} // namespace

Routine DeviceRegistrator::CreateOrUpdateDevice(cloud::RequestPriority priority)
{
    const auto result = New<Result>();
    co_yield RunRequest(priority, result);
    // Empty when no request was due or the request failed; the cached registration then stays as
    // it was.
    if (result->value)
        OnNewData(*result->value);
}

Routine DeviceRegistrator::Synchronize(Ref<Result> result)
{
    return RunRequest(RequestPriority::Default, std::move(result));
}

Routine DeviceRegistrator::RunRequest(cloud::RequestPriority priority, Ref<Result> result)
{
    // Cleared before the check, so a silence from an earlier run doesn't linger when this run
    // finds nothing to send.
    serverWasSilent = false;
    if (!ShouldRunCreateOrUpdateDeviceRequest())
        co_return;

    // Kept until the answer arrives, because the hash must cover what was sent. If the language
    // changes while the request runs, a description rebuilt afterwards would hide the change; this
    // way the next check sees a different hash and registers again.
    const LocalDeviceInfoDTO info = BuildDeviceInfo();
    const auto request = setup.requestFactory->CreateCreateOrUpdateDeviceRequest({info}, priority);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    const cloud::ReturnCode code = response->GetReturnCode();
    // Other failures, such as an error that the server returned, don't count as silence.
    serverWasSilent = code == cloud::ReturnCode::ClientConnectionError || code == cloud::ReturnCode::TimedOut;
    const auto& device = response->GetResult().device;
    if (!response->WasSuccessful() || !device)
        co_return;

    // The time is left out here, since OnNewData sets it. A missing player id is stored as an
    // empty string, which makes the next check ask the backend again.
    result->value = DeviceCache::Registration{
        .cloudDevice = CloudDevice{device->id.value_or(""), device->playerId.value_or(""), device->pushEnabled,
                                   device->countryCode.value_or("")},
        .deviceHash = BuildHash(info),
    };
}

// Ignores the time in the data and stamps the moment of storing, from which the refresh period
// counts.
void DeviceRegistrator::OnNewData(const DeviceCache::Registration& data)
{
    setup.cache->SetRegistration({data.cloudDevice, data.deviceHash, Clock::UtcNow()});
}

// One reason is enough. A registration that is 12 days old and has a player id is still repeated
// if the system language has changed, because the hash differs. A missing hash is unequal to any
// string and so also leads to a request. The description is built and hashed last, only when the
// simpler checks have found no reason.
bool DeviceRegistrator::ShouldRunCreateOrUpdateDeviceRequest() const
{
    const auto& [device, hash, refreshedAt] = setup.cache->GetRegistration();
    return !setup.installId->IsSet() || Clock::UtcNow() - refreshedAt >= TimeSpan::FromDays(refreshPeriodInDays) ||
           !device || device->playerId.empty() || hash != BuildHash(BuildDeviceInfo());
}

// The push setting is the one the backend last returned, and counts as on while no device is
// cached. The other values are read afresh on each call, which is how a change since the last
// registration is noticed.
LocalDeviceInfoDTO DeviceRegistrator::BuildDeviceInfo() const
{
    const auto device = setup.cache->GetDevice();
    return {
        .uid = setup.systemInfo->GetDeviceId(),
        .type = setup.systemInfo->GetDeviceType(),
        .store = setup.systemInfo->GetStore(),
        .systemLanguage = content::SystemLanguageName(),
        .pushEnabled = !device || device->pushEnabled,
        .gameThriveId = setup.getPushPlayerId(),
    };
}

// An absent field hashes like an empty one. Changing the order or the set of fields alters the
// hashes just as raising hashVersion does, so devices with a stored hash would register again.
std::string DeviceRegistrator::BuildHash(const LocalDeviceInfoDTO& device)
{
    return ToHex(Sha1(device.uid.value_or("") + device.type.value_or("") + device.store.value_or("") +
                      device.systemLanguage.value_or("") + BoolText(device.pushEnabled) +
                      device.gameThriveId.value_or("") + hashVersion));
}

foundation::SystemBuilder DeviceSynchronizationSystemBuilder()
{
    return [](Ref<IRequestFactory> requestFactory, Ref<IAuthenticationProviderRepository> authentication,
              Ref<ICloudSynchronizer> synchronizer, Ref<ITargetingParametersHandler> targeting,
              Ref<runtime::ISystemInfo> systemInfo, Ref<IDeviceRegistratorPropertyInjector> injector,
              Ref<runtime::IInstallId> installId, Ref<analytics::IAnalytics> analytics, Ref<ICloudRequestRunner> runner,
              Ref<device::push::IPushNotification> pushNotification) {
        // Asked again for every description, so a push id that arrives or changes after the start
        // leads to a new registration at the next check.
        const auto getPushPlayerId = [pushNotification] { return pushNotification->GetPlayerId(); };

        const auto cache = New<DeviceCache>();
        const auto registrator = New<DeviceRegistrator>(
            DeviceRegistrator::Setup{cache, requestFactory, systemInfo, installId, getPushPlayerId});
        synchronizer->RegisterCloudSynchronizable(registrator, 0);
        for (const AuthenticationMode mode : {AuthenticationMode::Device, AuthenticationMode::DeviceRegistration})
            authentication->Register(New<DeviceAuthenticationProvider>(mode, cache, systemInfo));
        targeting->RegisterTargetingParametersProvider(New<DeviceTargetingParametersProvider>(cache));
        injector->SetDeviceRegistrator(registrator);

        // Comes after the authentication providers are registered, so that they are in place when
        // the request is made.
        FiberCtrl::Pool().Run(registrator->CreateOrUpdateDevice(RequestPriority::Default));
        return foundation::Publish<IDeviceCache, IDeviceState, IDeviceRegistrator>(cache, cache, registrator)
            .Keep(New<CloudRequestsObserver>(*runner, installId, analytics));
    };
}

} // namespace fizzmere::accounts
