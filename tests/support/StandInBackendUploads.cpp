// What devices upload to the stand-in service: the backups of the player's settings, and the crash reports and
// their attachments, with the checks of their signatures.

#include "core/crypto/Bytes.h"
#include "core/crypto/Gzip.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/StandInFailure.h"

#include <fmt/format.h>

namespace fizzmere {

// The list is copied under the lock, but its entries still refer to the stored maps.
std::vector<Ref<JsonMap>> StandInBackend::Backups() const
{
    const std::lock_guard lock(mutex);
    return backups;
}

std::optional<std::string> StandInBackend::LatestBackupOf(const std::string& deviceUid) const
{
    const std::lock_guard lock(mutex);
    const auto found = latestBackups.find(deviceUid);
    return found == latestBackups.end() ? std::nullopt : std::optional(found->second);
}

Ref<JsonMap> StandInBackend::SaveBackup(const LoopbackServer::Request& request)
{
    // A field that is sent twice keeps its last content, and one that is missing reads as empty
    // text, also in the signed text below.
    std::map<std::string, std::string> form;
    for (const HttpForm::Part& part : request.parts)
        form[part.name] = part.content;

    // The text must match the device's byte for byte, in the order of its keys and without spaces.
    // The settings enter it as Base64 of the packed bytes just as they arrived: for device "d1",
    // game "g" and the bytes "abc" it is {"deviceUid":"d1","game":"g","userSettings":"YWJj"}.
    const std::string signedText = fmt::format(R"({{"deviceUid":"{}","game":"{}","userSettings":"{}"}})",
                                               form["deviceUid"], form["game"], ToBase64(form["userSettings"]));
    if (request.headers.Find("x-velmora-backup-signature") != ToHex(HmacSha256(backupSecret, signedText)))
        return StandInFailure(-7, "Bad signature");

    // Bytes that do not unpack become empty text here, so they meet the same check as text that is
    // not a JSON map.
    const Ref<JsonMap> document = ParseJsonMap(Gunzip(form["userSettings"]).value_or(""));
    if (!document)
        return StandInFailure(10, "Unreadable backup");
    // The list keeps each accepted backup in order of arrival, while the table keeps only the last
    // one of a device, as JSON text.
    backups.push_back(document);
    latestBackups[form["deviceUid"]] = WriteJson(document);
    return New<JsonMap>();
}

/// Signed, as the game signs it, over the game's name, "_" and the file name.
StandInBackend::Reply StandInBackend::KeepCrashAttachment(const LoopbackServer::Request& request)
{
    if (const std::optional<Reply> fault = UploadFault(request.path))
        return *fault;
    const std::lock_guard lock(mutex);
    // A queued refusal is used up by the next attachment that gets this far, before its method,
    // body or signature is looked at.
    if (!crashAttachmentRefusals.empty())
    {
        const int status = crashAttachmentRefusals.front();
        crashAttachmentRefusals.pop_front();
        return {.status = status};
    }
    const Ref<JsonMap> body = ParseJsonMap(request.body);
    if (request.method != "POST" || !body)
        return {.status = 400};
    const std::string expected =
        ToHex(HmacSha256(backupSecret, body->GetString("game") + "_" + body->GetString("fileName")));
    if (request.headers.Find("x-velmora-crash-signature") != expected)
        return {.status = 401};
    crashAttachments.push_back(body);
    return {.status = 204};
}

StandInBackend::Reply StandInBackend::KeepCrashReport(const LoopbackServer::Request& request)
{
    if (const std::optional<Reply> fault = UploadFault(request.path))
        return *fault;
    const std::lock_guard lock(mutex);
    // The body is parsed only to see that it is a JSON map; what is kept is the text as it was
    // sent.
    if (request.method != "POST" || !ParseJsonMap(request.body))
        return {.status = 400};
    crashReports.push_back(request.body);
    return {.status = 204};
}

std::vector<Ref<JsonMap>> StandInBackend::CrashAttachments() const
{
    const std::lock_guard lock(mutex);
    return crashAttachments;
}

// Refusals queue up: after calls with 500 and 503, the next attachment gets 500, the one after it
// 503, and later ones are checked as usual.
void StandInBackend::RefuseNextCrashAttachment(int status)
{
    const std::lock_guard lock(mutex);
    crashAttachmentRefusals.push_back(status);
}

} // namespace fizzmere
