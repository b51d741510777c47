#pragma once

#include "analytics/client/ApplicationData.h"
#include "core/routine/Routine.h"
#include "engine/net/HttpMessage.h"
#include "foundation/fibers/EnumeratorResult.h"

// Sends analytics uploads to the collectors, and says which failures are worth sending again.

namespace fizzmere::analytics {

enum class ReturnCode
{
    NoError = 0,
    MissingBody = -1,
    InvalidAppId = -2,
    MissingHeaders = -3,
    InvalidSecretId = -4,
    InvalidSignature = -5,
    RetryLater = -1000,
    Overloaded = -1001,

    // Made by the client: no answer came, or one without a numeric "rc".
    ClientConnectionError = -10000,
    UnexpectedResponse = -20000,
};

/// The number, for a code that has no name.
std::string NameOf(ReturnCode code);

/// Whether the trouble lies with the collector or the way to it, rather than with what was sent.
constexpr bool IsWorthRetrying(ReturnCode code)
{
    return code <= ReturnCode::RetryLater;
}

/// One service of the analytics collectors of an environment: signs uploads and sends them to the active address.
class Collector : public Object
{
public:
    static constexpr std::string_view EventsPath = "/collect/v5/";
    static constexpr std::string_view CountsPath = "/count/v1/";

    Collector(ApplicationData application, std::string environment, std::vector<std::string> addresses,
              std::string_view servicePath);

    const std::string& Environment() const { return environment; }
    const ApplicationData& Application() const { return application; }

    /// `answered` tells a collector's own answer, whatever its code, from a request that met no collector.
    Routine Upload(std::string body, std::string installId, Ref<EnumeratorResult<ReturnCode>> result,
                   Ref<EnumeratorResult<bool>> answered = nullptr);

    /// Back to the address that the device's id picks, which spreads the devices over the collectors.
    void ResetActiveCollector();
    void FailoverToNextCollector();

private:
    HttpHeaders HeadersFor(std::string_view body, std::string installId) const;

    ApplicationData application;
    std::string environment;
    std::vector<std::string> addresses;
    std::string servicePath;
    std::size_t activeIndex = 0;
};

} // namespace fizzmere::analytics
