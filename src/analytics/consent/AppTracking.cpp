/*
 * Has iOS ask for permission to track and passes the answer on to analytics and to listeners.
 * ShouldShow weighs the device type, the configured version and a stored flag; Show then makes the
 * request, whose callback leads to OnCompleted. A real answer clears the stored flag, which keeps
 * ShouldShow false from then on, and is then logged and raised through OnStatusChanged.
 */
#include "analytics/consent/AppTracking.h"

#include "analytics/client/BasicEvent.h"
#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "device/device_utils/VersionName.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::analytics {

using namespace runtime;

namespace {

// Starts out true and is only ever saved as false, by OnCompleted.
struct PersistableState
{
    bool isRequestAllowed = true;
};

struct TrackingAuthorizationCompletedEvent : BasicEvent
{
    RequiredParam<std::string> trackingAuthorizationStatus;
};

// ShouldShow and OnCompleted both come through here, so that they read and write under the same
// names. Changing either name would lose sight of answers already stored.
auto StateRecord()
{
    return SignedRecord<PersistableState>("VelmoraModules.AppTracking.AdvertisementIdAccess", "IsMoreRequestsAllowed");
}

} // namespace

void RegisterAppTrackingTypes(TypeModule& module)
{
    using enum TrackingAuthorizationStatus;
    module.Add<TrackingAuthorizationStatus>("VelmoraModules.AppTracking.TrackingAuthorizationStatus")
        .Values({{"NotSupported", NotSupported},
                 {"NotDetermined", NotDetermined},
                 {"Restricted", Restricted},
                 {"Denied", Denied},
                 {"Authorized", Authorized}});
    module.Add<AppTrackingConfig>("VelmoraModules.AppTracking.AppTrackingConfig")
        .Attributes(ConfigProviderAttribute{"AppTracking"})
        .Json("EnableFromIOSVersion", &AppTrackingConfig::enableFromIOSVersion);
    module.Add<PersistableState>("VelmoraModules.AppTracking.PersistableState")
        .Json("isRequestAllowed", &PersistableState::isRequestAllowed);
    module.Add<TrackingAuthorizationCompletedEvent>("VelmoraModules.AppTracking.TrackingAuthorizationCompletedEvent")
        .Base<BasicEvent>()
        .Attributes(EventAttribute{"trackingAuthorizationCompleted"})
        .Field("TrackingAuthorizationStatus", &TrackingAuthorizationCompletedEvent::trackingAuthorizationStatus);
}

AppTrackingPlayerConsent::AppTrackingPlayerConsent(Ref<platform::IAppTrackingAuthorization> authorization,
                                                   Ref<IAnalytics> analytics, Ref<ISystemInfo> systemInfo,
                                                   Ref<IConfigGetter<AppTrackingConfig>> config)
    : authorization(std::move(authorization)),
      analytics(std::move(analytics)),
      systemInfo(std::move(systemInfo)),
      config(std::move(config))
{}

bool AppTrackingPlayerConsent::ShouldShow() const
{
    // A missing setting and an empty one are treated alike: both turn the question off.
    const std::string firstVersion = config->Get()->enableFromIOSVersion.value_or("");
    if (systemInfo->GetDeviceType() != "iOS" || firstVersion.empty())
        return false;
    const device::VersionName systemVersion(systemInfo->GetOperatingSystemVersion().ToString());
    // The configured version itself is included: with "14.5.0" set, a device on 14.5.0 is asked.
    // The stored flag is loaded only once the version suffices.
    return systemVersion.IsGreaterThanOrEquals(device::VersionName(firstVersion)) &&
           StateRecord()->Load().isRequestAllowed;
}

Routine AppTrackingPlayerConsent::Show()
{
    // The answer can come long after this routine has ended, so the callback holds the object
    // weakly and does nothing if it is gone.
    authorization->RequestAppTrackingAuthorization([self = Weak(this)] {
        if (self)
            self->OnCompleted();
    });
    co_return;
}

// Asks the platform each time and keeps no copy.
TrackingAuthorizationStatus AppTrackingPlayerConsent::GetTrackingAuthorizationStatus() const
{
    return authorization->GetAppTrackingAuthorizationStatus();
}

void AppTrackingPlayerConsent::OnCompleted()
{
    // The callback brings no status with it, so it is fetched here.
    const TrackingAuthorizationStatus status = GetTrackingAuthorizationStatus();
    // Goes by the numeric order of the enum, so moving or adding a value there can change what
    // counts as an answer. Nothing is stored on this path, which leaves the question open for
    // another time.
    if (status <= TrackingAuthorizationStatus::NotDetermined)
    {
        Log::Info(Category::AppTracking,
                  [&] { return "TrackingAuthorizationStatus=" + EnumName(status) + " is not valid."; });
        return;
    }
    // Any answer ends the asking, a denial as much as a consent. It is saved first, so a listener
    // that calls ShouldShow during OnStatusChanged already gets false.
    StateRecord()->Save({.isRequestAllowed = false});
    // The empty braces initialise the BasicEvent base, which comes before the status in aggregate
    // order.
    analytics->LogEvent(TrackingAuthorizationCompletedEvent{{}, EnumName(status)});
    OnStatusChanged.Raise(status);
}

foundation::SystemBuilder AppTrackingSystemBuilder()
{
    return [](Ref<IAnalytics> analytics, Ref<ISystemInfo> systemInfo, Ref<IConfigurationGetterFactory> configurations,
              Ref<IPlayerConsentRegistry> consents) {
        const auto tracking =
            New<AppTrackingPlayerConsent>(New<platform::AppTrackingAuthorization>(), analytics, systemInfo,
                                          configurations->GetConfiguration<AppTrackingConfig>());
        // One object serves two roles: the registry sees a consent to show, other systems see only
        // the tracking status.
        consents->AddConsent(tracking);
        return foundation::Publish<ITrackingStatus>(tracking);
    };
}

} // namespace fizzmere::analytics
