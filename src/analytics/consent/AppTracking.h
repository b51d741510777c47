#pragma once

#include "analytics/consent/PlayerConsents.h"
#include "core/object/Event.h"
#include "platform/consent/TrackingPrompt.h"
#include "runtime/configuration/ConfigGetter.h"

// Asking the player whether the game may track them, where the system requires it.

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::analytics {

class IAnalytics;
using platform::TrackingAuthorizationStatus;

struct AppTrackingConfig
{
    /// The system version from which the player is asked, such as "14.5.0"; never when empty.
    std::optional<std::string> enableFromIOSVersion;
};

class ITrackingStatus : public virtual Object
{
public:
    Event<TrackingAuthorizationStatus> OnStatusChanged;

    virtual TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const = 0;
};

/// Where the system asks whether the app may track the player, has it ask until there is an answer.
class AppTrackingPlayerConsent : public IPlayerConsent, public ITrackingStatus
{
public:
    AppTrackingPlayerConsent(Ref<platform::IAppTrackingAuthorization> authorization, Ref<IAnalytics> analytics,
                             Ref<runtime::ISystemInfo> systemInfo,
                             Ref<runtime::IConfigGetter<AppTrackingConfig>> config);

    int GetPriority() const override { return 0; }
    bool ShouldShow() const override;

    /// Does not wait for the answer.
    Routine Show() override;

    TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override;

private:
    void OnCompleted();

    Ref<platform::IAppTrackingAuthorization> authorization;
    Ref<IAnalytics> analytics;
    Ref<runtime::ISystemInfo> systemInfo;
    Ref<runtime::IConfigGetter<AppTrackingConfig>> config;
};

foundation::SystemBuilder AppTrackingSystemBuilder();
void RegisterAppTrackingTypes(TypeModule& module);

} // namespace fizzmere::analytics
