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

/// The error of a failed upload, or nothing after a success.
std::optional<std::string> ErrorOf(const HttpResponse& response)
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
        return std::nullopt;
    // An unknown code saved nothing we know of, so it is retried like a failure.
    if (code != badRequestCode && code != unauthorizedCode)
        Log::Warning("CompressedBackupService", fmt::format("Backup returnCode {} is not being handled", *code));
    return response.body;
}

} // namespace

void BackupService::Backup(const std::string& settingsJson, Callback finished)
{
    // One upload at a time. The one turned away is a failure, so that it is tried again.
    if (isSending)
        return finished("The previous backup is still being sent");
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

    const std::string url = setup.baseUrl + "/save";
    // Addresses are settings and stay out of the log: the path alone names the call.
    Log::Debug("BackupService", "Sending Request: \nUrl: /save\nMethod: POST");
    const Ref<HttpTransfer> transfer =
        Http::Send(HttpRequest::Post(url, std::move(form), {{"x-velmora-backup-signature", Sign(compressed)}}));
    co_yield transfer;
    finished(ErrorOf(transfer->Response()));
}

} // namespace fizzmere::player_state
