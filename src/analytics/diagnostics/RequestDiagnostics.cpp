#include "analytics/diagnostics/RequestDiagnostics.h"

#include "analytics/client/BasicEvent.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/http/VelmoraRequest.h"
#include "core/text/Numbers.h"
#include "core/text/Unicode.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <limits>

namespace fizzmere::analytics::request_diagnostics {

using cloud::http::IWebRequest;

namespace {

struct RequestExecutionEvent : BasicEvent
{
    RequiredParam<double> queueTime;
    RequiredParam<double> roundTripTime;
    RequiredParam<std::string> endpoint;
    RequiredParam<int> responseSize;
    RequiredParam<std::string> requestId;
    RequiredParam<double> serverExecutionTime;
};

} // namespace

void RegisterRequestDiagnosticsTypes(TypeModule& module)
{
    module.Add<Configuration>("VelmoraModules.Requests.Diagnostics.Configuration")
        .Attributes(runtime::ConfigProviderAttribute{"VelmoraRequestDiagnosticsConfig"})
        .Json("EnabledForEveryNthDevice", &Configuration::LogEventsForEveryNthDevice);
    module.Add<RequestExecutionEvent>("VelmoraModules.Requests.Diagnostics.RequestExecutionEvent")
        .Base<BasicEvent>()
        .Attributes(EventAttribute{"requestExecution"})
        .Field("QueueTime", &RequestExecutionEvent::queueTime)
        .Field("RoundTripTime", &RequestExecutionEvent::roundTripTime)
        .Field("Endpoint", &RequestExecutionEvent::endpoint)
        .Field("ResponseSize", &RequestExecutionEvent::responseSize)
        .Field("RequestId", &RequestExecutionEvent::requestId)
        .Field("ServerExecutionTime", &RequestExecutionEvent::serverExecutionTime);
}

std::int32_t DeviceHashRetriever::GetDeviceIdHash() const
{
    return DeterministicStringHash(runtime::SystemInfoHelper::DeviceID());
}

bool LoggingPolicy::ShouldLogEvent() const
{
    const int n = config->Get()->LogEventsForEveryNthDevice;
    if (n < 1)
        return false;
    const std::int32_t hash = deviceHash->GetDeviceIdHash();
    // The most negative hash has no positive counterpart; its own remainder serves.
    const std::int32_t magnitude = hash == std::numeric_limits<std::int32_t>::min() ? hash : (hash < 0 ? -hash : hash);
    return magnitude % n == 0;
}

std::string RequestFilter::GetFormattedUrl(const std::string& url)
{
    return url.substr(0, url.find('?'));
}

RequestStatisticsReporter::RequestStatisticsReporter(Ref<cloud::http::IRequestEvents> requestEvents,
                                                     Ref<IAnalytics> analytics, Ref<runtime::IVelmoraDateTime> clock,
                                                     Ref<ILoggingPolicy> loggingPolicy,
                                                     Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents)
    : requestEvents(std::move(requestEvents)),
      analytics(std::move(analytics)),
      clock(std::move(clock)),
      loggingPolicy(std::move(loggingPolicy)),
      lifeCycleEvents(std::move(lifeCycleEvents))
{}

void RequestStatisticsReporter::Register()
{
    requestEvents->RequestEnteredQueue.Subscribe(this, &RequestStatisticsReporter::RequestEnteredQueue);
    requestEvents->RequestStarted.Subscribe(this, &RequestStatisticsReporter::RequestStarted);
    requestEvents->RequestCompleted.Subscribe(this, &RequestStatisticsReporter::RequestCompleted);
    requestEvents->RequestTimedOut.Subscribe(this, &RequestStatisticsReporter::RequestTimedOut);
    lifeCycleEvents->ApplicationWillEnterForeground.Subscribe(this, &RequestStatisticsReporter::ApplicationResume);
}

void RequestStatisticsReporter::RequestEnteredQueue(Guid id)
{
    runningRequests[id] = {.EnterQueueTime = clock->UtcNow()};
}

void RequestStatisticsReporter::RequestStarted(Guid id)
{
    if (const auto found = runningRequests.find(id); found != runningRequests.end())
        found->second.RequestStartTime = clock->UtcNow();
}

void RequestStatisticsReporter::RequestCompleted(Guid id, Ref<IWebRequest> request)
{
    Report(id, request, false);
}

void RequestStatisticsReporter::RequestTimedOut(Guid id, Ref<IWebRequest> request)
{
    Report(id, request, true);
}

void RequestStatisticsReporter::ApplicationResume()
{
    runningRequests.clear();
}

void RequestStatisticsReporter::Report(Guid id, const Ref<IWebRequest>& request, bool timedOut)
{
    const auto found = runningRequests.find(id);
    if (found == runningRequests.end())
        return;
    RequestStatistics statistics = found->second;
    runningRequests.erase(found);
    statistics.RequestCompleteTime = clock->UtcNow();
    if (!loggingPolicy->ShouldLogEvent())
        return;

    std::string requestId = "Unknown";
    double serverExecutionTime = -1;
    if (!timedOut)
    {
        const HttpHeaders headers = request->ResponseHeaders();
        requestId = headers.Find("requestId").value_or("Unknown");
        if (const auto responseTime = headers.Find("responseTime"))
            serverExecutionTime = TryParse<double>(*responseTime).value_or(-1);
    }
    analytics->LogEvent(RequestExecutionEvent{
        .queueTime = (statistics.RequestStartTime - statistics.EnterQueueTime).TotalMilliseconds(),
        .roundTripTime = (statistics.RequestCompleteTime - statistics.RequestStartTime).TotalMilliseconds(),
        .endpoint = RequestFilter::GetFormattedUrl(request->Url()),
        .responseSize = static_cast<int>(request->Bytes().size()),
        .requestId = requestId,
        .serverExecutionTime = serverExecutionTime,
    });
}

foundation::SystemBuilder VelmoraRequestDiagnosticsSystemBuilder()
{
    return [](Ref<cloud::http::IRequestEvents> requestEvents, Ref<IAnalytics> analytics,
              Ref<runtime::IConfigurationGetterFactory> configurations,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents) {
        const auto policy =
            New<LoggingPolicy>(New<DeviceHashRetriever>(), configurations->GetConfiguration<Configuration>());
        const auto reporter = New<RequestStatisticsReporter>(requestEvents, analytics, New<runtime::VelmoraDateTime>(),
                                                             policy, lifeCycleEvents);
        reporter->Register();
        return foundation::Publish<>().Keep(reporter);
    };
}

} // namespace fizzmere::analytics::request_diagnostics
