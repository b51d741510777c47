#include "analytics/upload/Collector.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/math/Scalar.h"
#include "engine/net/Http.h"
#include "engine/settings/Settings.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::analytics {

namespace {

ReturnCode ReturnCodeOf(const HttpResponse& response, const std::string& environment)
{
    using runtime::Log;
    if (!response.Succeeded())
    {
        Log::Warning(LogCategory, [&] {
            return fmt::format(
                "VelmoraAnalytics/EventStore/UploadEventsInternal - No response. environment={}, Error={}", environment,
                response.error);
        });
        return ReturnCode::ClientConnectionError;
    }
    Log::Info(LogCategory, [&] {
        return fmt::format("VelmoraAnalytics/EventStore/UploadEventsInternal - environment={}, Response={}",
                           environment, response.body);
    });
    const Ref<JsonMap> answer = ParseJsonMap(response.body);
    const std::optional<double> code = answer ? answer->Get("rc").AsNumber() : std::nullopt;
    return code ? ReturnCode{TruncateToInt<int>(*code)} : ReturnCode::UnexpectedResponse;
}

} // namespace

std::string NameOf(ReturnCode code)
{
    using enum ReturnCode;
    constexpr std::pair<ReturnCode, std::string_view> names[] = {
        {NoError, "NoError"},
        {MissingBody, "MissingBody"},
        {InvalidAppId, "InvalidAppId"},
        {MissingHeaders, "MissingHeaders"},
        {InvalidSecretId, "InvalidSecretId"},
        {InvalidSignature, "InvalidSignature"},
        {RetryLater, "RetryLater"},
        {Overloaded, "Overloaded"},
        {ClientConnectionError, "ClientConnectionError"},
        {UnexpectedResponse, "UnexpectedResponse"},
    };
    for (const auto& [named, name] : names)
        if (named == code)
            return std::string(name);
    return std::to_string(static_cast<int>(code));
}

Collector::Collector(ApplicationData application, std::string environment, std::vector<std::string> addresses,
                     std::string_view servicePath)
    : application(std::move(application)),
      environment(std::move(environment)),
      addresses(std::move(addresses)),
      servicePath(servicePath)
{
    ResetActiveCollector();
}

Routine Collector::Upload(std::string body, std::string installId, Ref<EnumeratorResult<ReturnCode>> result,
                          Ref<EnumeratorResult<bool>> answered)
{
    result->value = ReturnCode::ClientConnectionError;
    if (answered)
        answered->value = false;
    if (addresses.empty())
        co_return;

    const std::string url = addresses[activeIndex] + servicePath + application.appId;
    const Ref<HttpTransfer> transfer = Http::Send(HttpRequest::Post(url, body, HeadersFor(body, std::move(installId))));
    co_yield Fiber::OnExit{[transfer] { transfer->Cancel(); }};
    co_yield transfer;
    result->value = ReturnCodeOf(transfer->Response(), environment);
    if (answered)
        answered->value = transfer->Response().Succeeded();
}

void Collector::ResetActiveCollector()
{
    activeIndex = addresses.empty() ? 0 : application.userIdHashCode % addresses.size();
}

void Collector::FailoverToNextCollector()
{
    activeIndex = addresses.empty() ? 0 : (activeIndex + 1) % addresses.size();
}

HttpHeaders Collector::HeadersFor(std::string_view body, std::string installId) const
{
    const std::string signature = ToHex(HmacSha256(Settings::Get("ANALYTICS_CLIENT_SECRET"), body));
    const HttpHeaders::Header signatureHeaders[] = {
        {"x-velmora-analytics-secret-id", "velmora"},
        {"x-velmora-analytics-signature", signature},
        {"x-velmora-analytics-apk-signature", ToHex(Md5(application.packageSignature + signature))},
    };
    // The count service takes the install id right after the content type; the event service takes it last.
    const bool isCountService = servicePath == CountsPath;
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (isCountService)
        headers.Add("x-velmora-install-id", installId);
    headers.Add("x-velmora-analytics-bundle-identifier", application.packageName);
    headers.Add("x-velmora-analytics-app-version-name", application.versionName);
    headers.Add("x-velmora-analytics-app-version-code", std::to_string(application.versionCode));
    for (const auto& [name, value] : signatureHeaders)
        headers.Add(name, value);
    if (!isCountService)
        headers.Add("x-velmora-install-id", std::move(installId));
    return headers;
}

} // namespace fizzmere::analytics
