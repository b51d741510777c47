#include "cloud/request/CloudRequestResultHandler.h"

#include "cloud/request/CloudResponse.h"
#include "cloud/request/LogCategory.h"
#include "cloud/request/PersistedStateHandler.h"
#include "core/text/Pattern.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::cloud {

namespace {

std::string WithoutSecrets(std::string_view body)
{
    static const Pattern secret(R"("authSecret"\s*:\s*"(\\.|[^"\\])*"?)");
    return secret.Replace(body, R"("authSecret":"***")");
}

} // namespace

CloudRequestResultHandler::CloudRequestResultHandler(Ref<PersistedStateHandler> state,
                                                     Ref<runtime::IVelmoraDateTime> clock)
    : state(std::move(state)), clock(std::move(clock))
{}

void CloudRequestResultHandler::HandleResponse(const ICloudResponse& response, const std::string& endpoint)
{
    if (const auto& envelope = response.GetDataAsObject())
        HandleEnvelope(*envelope, endpoint);
    if (response.WasSuccessful())
        return;

    const ReturnCode code = response.GetReturnCode();
    const auto level =
        code == ReturnCode::AuthenticationFailedInvalidNonce ? runtime::Level::Info : runtime::Level::Error;
    runtime::Log::Write(level, LogCategory,
                        [&] { return endpoint + " - " + GetErrorMessage(code, WithoutSecrets(response.Body())); });
}

void CloudRequestResultHandler::HandleEnvelope(const CloudResponseObject& envelope, const std::string& endpoint)
{
    if (const auto& nonce = envelope.nonce; nonce && !nonce->session.empty() && !nonce->value.empty())
        state->SetNonce(nonce->session, nonce->value);

    if (envelope.metaData && !envelope.metaData->IsEmpty())
        MetaDataReceived.Raise(envelope.metaData, endpoint);

    if (envelope.serverTime != 0)
    {
        const TimeSpan now = clock->UtcNow() - DateTime::UnixEpoch();
        state->SetServerTime(envelope.serverTime, static_cast<int>(now.Ticks() / TimeSpan::ticksPerSecond));
        ServerTimeUpdated.Raise(envelope.serverTime);
    }
}

} // namespace fizzmere::cloud
