#pragma once

#include "analytics/client/ApplicationData.h"
#include "analytics/client/DecoratorRegistry.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/pipeline/SessionRecords.h"
#include "runtime/tools/SingleInstance.h"

// The game's analytics client, through which every event is logged.

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::runtime {
class IInstallId;
class ISystemInfo;
} // namespace fizzmere::runtime

namespace fizzmere::analytics {

class EventPipeline;

struct VelmoraAnalyticsData
{
    std::string appId;
};

/// The section "AnalyticsConfig", as it was at the start.
struct VelmoraAnalyticsConfiguration
{
    /// One device in this many also sends to staging; none when it is below 1.
    int sendToStagingModulo = 0;
};

/// The analytics client. It opens a session, and logs the default events, at the start and on every return to the
/// foreground.
class VelmoraAnalytics : public runtime::SingleInstance<VelmoraAnalytics>, public IAnalytics
{
public:
    /// For code that is not handed an IAnalytics. Empty before the boot.
    static Ref<VelmoraAnalytics> Instance() { return GetInstance(); }

    VelmoraAnalytics(Ref<runtime::ISystemInfo> systemInfo, Ref<runtime::IInstallId> installId,
                     foundation::IApplicationLifeCycleEvents& lifeCycleEvents, const VelmoraAnalyticsData& data,
                     const VelmoraAnalyticsConfiguration& configuration);

    /// Logs the events of a cold start.
    void Initialize(bool didCrashInLastSession);

    void LogEventObject(ValueRef event) override;
    void Register(Ref<IStatefulParameter> parameter) override;
    void RegisterDecorator(Ref<IEventDecorator> decorator) override;

    /// The definitions of all events, as the JSON file by which a collector reads the records.
    std::string WriteEventDefinitions() const;

private:
    struct Start
    {
        bool coldBooted = false;
        bool didCrash = false;
        std::string previousUserId;
    };

    void RegisterNamedParameters();
    void LogDefaultEvents(const Start& start);
    void OnEventLogged(const LoggedEvent& event);
    void ApplicationWillEnterForeground();

    Ref<runtime::ISystemInfo> systemInfo;
    Ref<runtime::IInstallId> installId;
    ApplicationData application;
    Ref<EventPipeline> pipeline;
    DecoratorRegistry decorators;
    UnregisteredDeviceSession unregisteredDeviceSession;
};

foundation::SystemBuilder VelmoraAnalyticsSystemBuilder();
foundation::SystemBuilder VelmoraAnalyticsConfigurationSystemComposer();

} // namespace fizzmere::analytics
