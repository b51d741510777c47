#include "cloud/request/CloudRequestRunnerInterceptor.h"

#include "cloud/request/RequestDecorators.h"
#include "runtime/install/InstallId.h"

namespace fizzmere::cloud {

CloudRequestRunnerInterceptor::CloudRequestRunnerInterceptor(Ref<ICloudRequestRunner> inner,
                                                             Ref<runtime::IInstallId> installId)
    : inner(inner), installId(std::move(installId))
{
    inner->OnHeadersReceived.Subscribe(this, [this](const ResponseInfo& info) { OnHeadersReceived.Raise(info); });
    inner->OnRequestStarted.Subscribe(this, [this](const RequestInfo& info) { OnRequestStarted.Raise(info); });
}

Routine CloudRequestRunnerInterceptor::ExecuteRequest(RequestDescription request, Ref<ResponseHolder> result)
{
    if (registrator && !CanBeProcessed(request.endpoint))
        co_yield registrator->Register();
    co_yield inner->ExecuteRequest(std::move(request), result);
}

bool CloudRequestRunnerInterceptor::CanBeProcessed(std::string_view endpoint) const
{
    return installId->IsSet() || EndpointWildcardMatcher::IsMatch(endpoint, "/devices/*/create-or-update");
}

} // namespace fizzmere::cloud
