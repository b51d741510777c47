#include "player_state/backup/BackupService.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Gzip.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "engine/net/Http.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/logging/Log.h"

#include <fmt/format.h>

namespace fizzmere::player_state {

using runtime::Log;

namespace {

constexpr int successCode = 0;
constexpr int badRequestCode = 10;
constexpr int unauthorizedCode = -7;

/// The error of a failed upload, or nothing after a success. Absent for an answer that is neither.
std::optional<std::optional<std::string>> OutcomeOf(const HttpResponse& response)
{
    if (response.outcome == HttpOutcome::ErrorStatus)
        return response.body;
    if (!response.Succeeded())
        return "Connection seems to be unstable";

    const Ref<JsonMap> body = ParseJsonMap(response.body);
    const std::optional<std::int64_t> code = body ? AsJsonInteger(body->Get("returnCode")) : std::nullopt;
    if (!code)
        return fmt::format("Invalid response body with status code {}", response.status);
    if (code == successCode)
        return std::optional<std::string>();
    if (code == badRequestCode || code == unauthorizedCode)
        return response.body;
    Log::Warning("CompressedBackupService", fmt::format("Backup returnCode {} is not being handled", *code));
    return std::nullopt;
}

} // namespace

void BackupService::Backup(const std::string& settingsJson, Callback finished)
{
    // One upload at a time: another one is dropped, and nobody is told.
    if (isSending)
        return;
    FiberCtrl::Pool().Run(Send(Gzip(settingsJson), std::move(finished)), true);
}

std::string BackupService::Sign(const std::string& compressed) const
{
    // The service builds the same text from the form; it is never sent.
    const std::string text = fmt::format(R"({{"deviceUid":{},"game":{},"userSettings":"{}"}})",
                                         WriteJson(setup.deviceId), WriteJson(setup.gameId), ToBase64(compressed));
    return ToHex(HmacSha256(setup.secret, text));
}

Routine BackupService::Send(std::string compressed, Callback finished)
{
    isSending = true;
    co_yield Fiber::OnExit{[this] { isSending = false; }};

    HttpForm form;
    form.AddField("deviceUid", setup.deviceId);
    form.AddField("game", setup.gameId);
    form.AddFile("userSettings", compressed, "userSettings.gzip", "application/gzip");

    // Only the path: the address is a setting, and those are never logged.
    Log::Debug("BackupService", "Sending Request: \nUrl: /save\nMethod: POST");
    const Ref<HttpTransfer> transfer = Http::Send(HttpRequest::Post(
        setup.baseUrl + "/save", std::move(form), {{"x-velmora-backup-signature", Sign(compressed)}}));
    co_yield transfer;
    if (const auto outcome = OutcomeOf(transfer->Response()))
        finished(*outcome);
}

} // namespace fizzmere::player_state
