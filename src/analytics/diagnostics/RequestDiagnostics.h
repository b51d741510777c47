#pragma once

#include "core/crypto/Guid.h"
#include "core/time/DateTime.h"
#include "runtime/configuration/ConfigGetter.h"

#include <map>

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::cloud::http {
class IRequestEvents;
class IWebRequest;
} // namespace fizzmere::cloud::http

namespace fizzmere::analytics {
class IAnalytics;
}

// Times the requests of the plain request runner on a sample of devices and reports each one.
namespace fizzmere::analytics::request_diagnostics {

/// The section "VelmoraRequestDiagnosticsConfig".
struct Configuration
{
    /// One device in this many reports; none when it is below 1.
    int LogEventsForEveryNthDevice = 0;
};

class IDeviceHashRetriever : public virtual Object
{
public:
    virtual std::int32_t GetDeviceIdHash() const = 0;
};

/// The analytics' 32-bit hash of the device id.
class DeviceHashRetriever : public IDeviceHashRetriever
{
public:
    std::int32_t GetDeviceIdHash() const override;
};

class ILoggingPolicy : public virtual Object
{
public:
    virtual bool ShouldLogEvent() const = 0;
};

/// Reads the configuration on every call; for one device and one setting the answer never changes.
class LoggingPolicy : public ILoggingPolicy
{
public:
    LoggingPolicy(Ref<IDeviceHashRetriever> deviceHash, Ref<runtime::IConfigGetter<Configuration>> config)
        : deviceHash(std::move(deviceHash)), config(std::move(config))
    {}

    bool ShouldLogEvent() const override;

private:
    Ref<IDeviceHashRetriever> deviceHash;
    Ref<runtime::IConfigGetter<Configuration>> config;
};

class RequestFilter
{
public:
    /// Everything before the first "?".
    static std::string GetFormattedUrl(const std::string& url);
};

struct RequestStatistics
{
    DateTime EnterQueueTime;
    DateTime RequestStartTime;
    DateTime RequestCompleteTime;
};

/// Follows each request from entering the queue to its end, and forgets those in flight when the game resumes.
class RequestStatisticsReporter : public Object
{
public:
    RequestStatisticsReporter(Ref<cloud::http::IRequestEvents> requestEvents, Ref<IAnalytics> analytics,
                              Ref<runtime::IVelmoraDateTime> clock, Ref<ILoggingPolicy> loggingPolicy,
                              Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents);

    void Register();
    int GetNumberOfCurrentlyTrackedRequests() const { return static_cast<int>(runningRequests.size()); }

private:
    void RequestEnteredQueue(Guid id);
    void RequestStarted(Guid id);
    void RequestCompleted(Guid id, Ref<cloud::http::IWebRequest> request);
    void RequestTimedOut(Guid id, Ref<cloud::http::IWebRequest> request);
    void ApplicationResume();
    void Report(Guid id, const Ref<cloud::http::IWebRequest>& request, bool timedOut);

    Ref<cloud::http::IRequestEvents> requestEvents;
    Ref<IAnalytics> analytics;
    Ref<runtime::IVelmoraDateTime> clock;
    Ref<ILoggingPolicy> loggingPolicy;
    Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents;
    std::map<Guid, RequestStatistics> runningRequests;
};

/// Keeps the reporter; publishes nothing.
foundation::SystemBuilder VelmoraRequestDiagnosticsSystemBuilder();
void RegisterRequestDiagnosticsTypes(TypeModule& module);

} // namespace fizzmere::analytics::request_diagnostics
