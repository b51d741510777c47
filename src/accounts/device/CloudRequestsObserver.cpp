/*
 * Reports the create-or-update device request and its response to analytics, as long as the
 * install id was not set when the request started. The runner's start event takes a snapshot of
 * that state, and both handlers use it to decide whether to log. Other endpoints are ignored.
 */
#include "accounts/device/CloudRequestsObserver.h"

#include "analytics/client/IAnalytics.h"
#include "cloud/request/RequestDecorators.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "runtime/install/InstallId.h"

namespace fizzmere::accounts {

using analytics::OptionalParam;

namespace {

struct CreateOrUpdateRequestEvent
{
    OptionalParam<std::string> url, body;
};

// LogEvent's argument is filled by position, and the first four fields share a type, so reordering
// them would swap values without a compile error.
struct CreateOrUpdateResponseEvent
{
    OptionalParam<std::string> responseHeaders, responseBody, url, error;
    OptionalParam<int> returnCode;
};

} // namespace

// The parameters hide the members of the same name and are already moved from in the body, so the
// body must not use them.
CloudRequestsObserver::CloudRequestsObserver(cloud::ICloudRequestRunner& runner, Ref<runtime::IInstallId> installId,
                                             Ref<analytics::IAnalytics> analytics)
    : installId(std::move(installId)), analytics(std::move(analytics))
{
    runner.OnRequestStarted.Subscribe(this, &CloudRequestsObserver::OnRequestStarted);
    runner.OnHeadersReceived.Subscribe(this, &CloudRequestsObserver::OnHeadersReceived);
}

void CloudRequestsObserver::OnRequestStarted(const cloud::RequestInfo& request)
{
    // Read at the start because the id may be set by the time the headers arrive; the response is
    // judged by this value and not by a new query.
    wasInstallIdSet = installId->IsSet();
    if (ShouldReport(request.url))
        analytics->LogEvent(CreateOrUpdateRequestEvent{request.url, WriteJson(request.body)});
}

void CloudRequestsObserver::OnHeadersReceived(const cloud::ResponseInfo& response)
{
    if (!ShouldReport(response.url))
        return;

    // Collects the headers in one map so that they can be logged as a single JSON text.
    const auto headers = New<JsonMap>();
    for (const auto& [name, value] : response.responseHeaders)
        headers->Set(name, value);
    analytics->LogEvent(CreateOrUpdateResponseEvent{WriteJson(headers), response.responseBody, response.url,
                                                    response.error, static_cast<int>(response.returnCode)});
}

// Once the id is set the URL is not matched at all.
bool CloudRequestsObserver::ShouldReport(std::string_view url) const
{
    return !wasInstallIdSet && cloud::EndpointWildcardMatcher::IsMatch(url, "devices/*/create-or-update");
}

// Both events also carry the attribute for unregistered devices, in line with being logged only
// when no install id was set.
void CloudRequestsObserver::RegisterTypes(TypeModule& module)
{
    module.Add<CreateOrUpdateRequestEvent>("VelmoraModules.DeviceSynchronization.CreateOrUpdateRequestEvent")
        .Attributes(analytics::EventAttribute{"createOrUpdateRequest"}, analytics::UnregisteredDeviceEventAttribute{})
        .Field("Url", &CreateOrUpdateRequestEvent::url)
        .Field("Body", &CreateOrUpdateRequestEvent::body);
    module.Add<CreateOrUpdateResponseEvent>("VelmoraModules.DeviceSynchronization.CreateOrUpdateResponseEvent")
        .Attributes(analytics::EventAttribute{"createOrUpdateResponse"}, analytics::UnregisteredDeviceEventAttribute{})
        .Field("ResponseHeaders", &CreateOrUpdateResponseEvent::responseHeaders)
        .Field("ResponseBody", &CreateOrUpdateResponseEvent::responseBody)
        .Field("Url", &CreateOrUpdateResponseEvent::url)
        .Field("Error", &CreateOrUpdateResponseEvent::error)
        .Field("ReturnCode", &CreateOrUpdateResponseEvent::returnCode);
}

} // namespace fizzmere::accounts
