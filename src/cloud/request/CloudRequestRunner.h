#pragma once

#include "cloud/request/AuthenticationProvider.h"
#include "cloud/request/RequestPriority.h"
#include "cloud/request/ReturnCode.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/net/HttpMessage.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <string>

// Runs a request to the game web service through its attempts, and hands back the response.

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::runtime {
class IInstallId;
class IVelmoraDateTime;
} // namespace fizzmere::runtime

namespace fizzmere::cloud {

class CloudRequestResultHandler;
class ICloudResponse;
class RequestBuilder;
class RequestQueue;

/// Everything that a runner needs to know of a request.
struct RequestDescription
{
    std::string endpoint;
    AuthenticationMode mode = AuthenticationMode::None;
    RequestPriority priority = RequestPriority::Default;
    Ref<JsonMap> parameters;

    /// Makes the empty response of one attempt.
    Ref<ICloudResponse> (*newResponse)() = nullptr;
};

struct RequestInfo
{
    std::string url;
    Ref<JsonMap> body;
};

struct ResponseInfo
{
    std::string url;
    ReturnCode returnCode = ReturnCode::NoError;
    std::string error;
    std::string responseBody;
    HttpHeaders responseHeaders;
};

using ResponseHolder = EnumeratorResult<Ref<ICloudResponse>>;

class ICloudRequestRunner : public virtual Object
{
public:
    // Raised for every attempt that is sent.
    Event<const RequestInfo&> OnRequestStarted;
    Event<const ResponseInfo&> OnHeadersReceived;

    /// Ends with a response whatever happens to the request.
    virtual Routine ExecuteRequest(RequestDescription request, Ref<ResponseHolder> result) = 0;
};

/// Queues, signs and sends requests, and repeats one whose nonce the server has refused.
class CloudRequestRunner : public ICloudRequestRunner
{
public:
    struct Setup
    {
        std::string host;
        int defaultTimeoutInSeconds = 0;
        int interactiveTimeoutInSeconds = 0;
        Ref<RequestBuilder> builder;
        Ref<CloudRequestResultHandler> resultHandler;
        Ref<IAuthenticationProviderRepository> authentication;
        Ref<runtime::IInstallId> installId;
        Ref<runtime::IVelmoraDateTime> clock;
    };

    explicit CloudRequestRunner(Setup setup);

    Routine ExecuteRequest(RequestDescription request, Ref<ResponseHolder> result) override;

private:
    /// Nothing after a time-out.
    using Answer = EnumeratorResult<std::optional<HttpResponse>>;

    /// Ends a request whose authentication is not available, unsent.
    Routine Abort(RequestDescription request, Ref<ResponseHolder> result);
    Routine Attempt(RequestDescription request, Ref<ResponseHolder> result);
    Routine Transfer(HttpRequest message, RequestPriority priority, Ref<Answer> answer);
    void AdoptInstallId(const HttpHeaders& headers);

    Setup setup;
    Ref<RequestQueue> queue;
};

} // namespace fizzmere::cloud
