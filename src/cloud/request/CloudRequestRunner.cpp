#include "cloud/request/CloudRequestRunner.h"

#include "cloud/request/CloudRequestResultHandler.h"
#include "cloud/request/CloudResponse.h"
#include "cloud/request/LogCategory.h"
#include "cloud/request/RequestBuilder.h"
#include "cloud/request/RequestQueue.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "core/types/Type.h"
#include "engine/net/Http.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/install/InstallId.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <fmt/format.h>

namespace fizzmere::cloud {

using runtime::Log;

namespace {

Routine FillResponse(ICloudResponse& response, const std::optional<HttpResponse>& answer)
{
    if (!answer)
        return response.SetError(ReturnCode::ClientConnectionError, "Client timeout. Request timed out...");
    if (!IsBlank(answer->error))
        return response.SetError(ReturnCode::ClientConnectionError, answer->error);
    if (answer->body.empty())
        return response.SetError(ReturnCode::UnexpectedError, "Unexpected error...");
    return response.SetBody(DecodeUtf8(answer->body));
}

void LogProgress(fmt::format_string<const std::string&, std::string> format, const RequestDescription& request)
{
    Log::Info(LogCategory, [&] { return fmt::format(format, request.endpoint, EnumName(request.priority)); });
}

void LogOutcome(const std::string& endpoint, const ICloudResponse& response)
{
    Log::Info(LogCategory, [&] {
        const std::string code = NameOf(response.GetReturnCode());
        if (response.WasSuccessful())
            return fmt::format("Request '{}' completed with success, response return code: '{}'", endpoint, code);
        return fmt::format("Request '{}' completed with failure, response return code: '{}', error: '{}'", endpoint,
                           code, response.GetErrorInfo());
    });
}

} // namespace

CloudRequestRunner::CloudRequestRunner(Setup setup) : setup(std::move(setup)), queue(New<RequestQueue>()) {}

Routine CloudRequestRunner::ExecuteRequest(RequestDescription request, Ref<ResponseHolder> result)
{
    LogProgress("Starting request for '{}' with priority '{}'", request);
    if (!setup.authentication->CanAuthenticate(request.mode))
    {
        co_yield Abort(request, result);
        co_return;
    }

    LogProgress("Request '{}' entering queue with priority '{}'", request);
    const RequestQueue::Ticket ticket = queue->Enqueue(request.priority);
    co_yield Fiber::OnExit{[this, ticket] { queue->RequestDone(ticket); }};
    while (!queue->IsNextRequest(ticket))
        co_yield NextFrame;
    LogProgress("Request '{}' completed queue with priority '{}'", request);

    // The user may have logged out while the request waited, as when the backend ended their session: signed with
    // no secret it could only be refused.
    if (!setup.authentication->CanAuthenticate(request.mode))
    {
        co_yield Abort(request, result);
        co_return;
    }
    co_yield Attempt(request, result);
    if (result->value->GetReturnCode() == ReturnCode::AuthenticationFailedInvalidNonce)
    {
        Log::Info(LogCategory, "Retrying request " + request.endpoint);
        co_yield Attempt(request, result);
    }
}

Routine CloudRequestRunner::Abort(RequestDescription request, Ref<ResponseHolder> result)
{
    Log::Warning(LogCategory,
                 fmt::format("Authentication unavailable for endpoint '{}'. '{}' is required for this endpoint!",
                             request.endpoint, EnumName(request.mode)));
    const Ref<ICloudResponse> response = request.newResponse();
    co_yield response->SetError(ReturnCode::AuthenticationFailed, "Authentication unavailable, request aborted...");
    result->value = response;
}

Routine CloudRequestRunner::Attempt(RequestDescription request, Ref<ResponseHolder> result)
{
    const std::string url = setup.host + request.endpoint;
    const Ref<JsonMap> body = setup.builder->GetRequestBody(request.parameters, request.endpoint);
    const std::string postData = WriteJson(body);
    const HttpHeaders headers = setup.builder->GetHeaders(request.mode, request.endpoint, postData);
    OnRequestStarted.Raise({url, body});

    const auto answer = New<Answer>();
    co_yield Transfer(HttpRequest::Post(url, postData, headers), request.priority, answer);
    const HttpHeaders responseHeaders = answer->value ? answer->value->headers : HttpHeaders();
    AdoptInstallId(responseHeaders);

    const Ref<ICloudResponse> response = request.newResponse();
    co_yield FillResponse(*response, answer->value);
    result->value = response;

    OnHeadersReceived.Raise(
        {url, response->GetReturnCode(), response->GetErrorInfo(), response->Body(), responseHeaders});
    LogOutcome(request.endpoint, *response);
    setup.resultHandler->HandleResponse(*response, request.endpoint);
}

Routine CloudRequestRunner::Transfer(HttpRequest message, RequestPriority priority, Ref<Answer> answer)
{
    const int timeout =
        priority == RequestPriority::Interactive ? setup.interactiveTimeoutInSeconds : setup.defaultTimeoutInSeconds;
    const DateTime deadline = setup.clock->UtcNow().AddSeconds(timeout);
    const Ref<HttpTransfer> transfer = Http::Send(std::move(message));
    co_yield Fiber::OnExit{[transfer] { transfer->Cancel(); }};

    while (!transfer->IsDone())
    {
        if (setup.clock->UtcNow() >= deadline)
            co_return;
        co_yield NextFrame;
    }
    answer->value = transfer->Response();
}

void CloudRequestRunner::AdoptInstallId(const HttpHeaders& headers)
{
    if (const auto id = headers.Find("x-velmora-install-id"); id && !setup.installId->IsSet())
        setup.installId->Set(*id);
}

} // namespace fizzmere::cloud
