// The stand-in service itself: the paths that it serves and the handlers behind them, and how it answers a request of
// the game, with the checks of its signature, nonce and install id. Its clock, its faults, its users, their settings,
// the hot-fix patch and what devices upload each have a StandInBackend source of their own beside this one.

#include "tests/support/StandInBackend.h"

#include "cloud/api/Endpoints.h"
#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/text/Text.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/time/Clock.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "tests/support/StandInBackendCommon.h"
#include "tests/support/StandInFailure.h"
#include "tests/support/StandInSpecialOffers.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace fizzmere {

using namespace StandInBackendCommon;

namespace StandInBackendCommon {

// The endpoint table is expanded into a map from path to the name of its mode. A path that is not
// in the table gives an empty text, which Answer takes as the sign of an unknown endpoint.
std::string_view ModeOf(std::string_view path)
{
#define MODE_BY_PATH(Name, path, mode, Parameters, Result) {path, #mode},
    static const std::map<std::string_view, std::string_view> modes{FIZZMERE_ENDPOINTS(MODE_BY_PATH)};
#undef MODE_BY_PATH
    const auto found = modes.find(path);
    return found == modes.end() ? "" : found->second;
}

// Derived from the device's uid alone, so nothing has to be stored: a handler and a later check
// arrive at the same id. The kind changes just the prefix, so one device's "device-" and
// "install-" ids end in the same 12 digits.
std::string IdOf(std::string_view kind, std::string_view deviceUid)
{
    return fmt::format("{}-{}", kind, ToHex(Sha1(deviceUid)).substr(0, 12));
}

// Spares callers a null check. The map given for a missing key is not attached to the parent, so
// what is written into it does not show up there.
Ref<JsonMap> MapIn(const JsonMap& parent, std::string_view key)
{
    const Ref<JsonMap> map = parent.GetMap(key);
    return map ? map : New<JsonMap>();
}

} // namespace StandInBackendCommon

namespace {

constexpr std::string_view backupPath = "/save";
constexpr std::string_view crashAttachmentPath = "/crash-attachments";
constexpr std::string_view crashReportPath = "/crash-reports";

Ref<JsonMap> RegisterDevice(const StandInBackend::Call& call)
{
    const std::string uid = call.Context()->GetString("deviceUid");
    // Registering the same device again gives the same ids, since they are computed from its uid.
    // Serve adds the install id as a header to the reply as well.
    const auto device = JsonMap::Of({{"_id", IdOf("device", uid)},
                                     {"installId", IdOf("install", uid)},
                                     {"playerId", IdOf("player", uid)},
                                     {"pushEnabled", MapIn(*call.body, "device")->GetBool("pushEnabled")},
                                     {"countryCode", "DK"}});
    return JsonMap::Of({{"device", device}});
}

} // namespace

Ref<JsonMap> StandInBackend::Call::Context() const
{
    return MapIn(*body, "context");
}

StandInBackend::StandInBackend(std::optional<DateTime> start)
    : gameSecret(Settings::Get("SHARED_GAME_SECRET")),
      backupSecret(Settings::Get("HMAC_SIGNATURE_SECRET")),
      appSignature(runtime::SystemInfoHelper::Signature()),
      start(start.value_or(Clock::UtcNow()))
{
    // These are defaults: a test that scripts one of these paths later replaces the handler set
    // here.
    Script(std::string(registrationPath), RegisterDevice);
    Script("/users/v4/create-or-update", std::bind_front(&StandInBackend::RegisterUser, this));
    Script("/game/v1/user-settings/get", std::bind_front(&StandInBackend::GetSettings, this));
    Script("/game/v1/user-settings/create", std::bind_front(&StandInBackend::CreateSettings, this));
    Script("/game/v2/user-settings/patch", std::bind_front(&StandInBackend::PatchSettings, this));
    Script("/game/v1/features/get", std::bind_front(&StandInBackend::GetFeatures, this));
    Script("/game/v1/ab-tests/get", [this](const Call& call) { return abTests.Answer(*call.body); });
    Script("/game/v1/engagement-reward/get", [this](const Call& call) { return engagementRewards.Get(*call.body); });
    Script("/game/v1/engagement-reward/claim",
           [this](const Call& call) { return engagementRewards.Claim(*call.body); });
    ScriptUserSupport();
    ScriptTournaments();
    ScriptRace(levelDashes, {"/game/v1/level-dash/join", "/game/v1/level-dash/status",
                             "/game/v1/level-dash/submit-score", "/game/v1/level-dash/reward-status"});
    ScriptRace(starTournaments, {"/game/v2/star-tournament/join", "/game/v1/star-tournament/status",
                                 "/game/v2/star-tournament/submit-score", "/game/v1/star-tournament/present"});
    Script("/game/v1/user-settings/get-friends", [](const Call&) { return StandInLeaderboards::GetFriends(); });
    Script("/game/v1/leaderboards/submit",
           [this](const Call& call) { return leaderboards.Submit(call.Context()->GetString("userId"), *call.body); });
    Script("/game/v1/leaderboards/get", [this](const Call& call) {
        // The member is named through this because the constructor's parameter of the same name
        // hides it, and the parameter is gone by the time a request arrives.
        return leaderboards.Get(call.Context()->GetString("userId"), *call.body,
                                (Now() - this->start).Ticks() / TimeSpan::ticksPerSecond);
    });
    Script("/profile/v1/get", [this](const Call& call) {
        // A device without a profile gets an empty answer and no error. The copy keeps changes to
        // the answer's own fields away from the stored profile.
        const auto found = profiles.find(call.Context()->GetString("deviceUid"));
        return found == profiles.end() ? New<JsonMap>() : JsonMap::Of({{"profile", found->second->ShallowCopy()}});
    });
    for (const char* path : {"/profile/v1/create", "/profile/v1/update"})
        Script(path, std::bind_front(&StandInBackend::ChangeProfile, this));
    // The game ships every bundle that it uses: the list of those to download is empty, at its first version.
    Script("/game/v1/asset-bundles/get", [](const Call& call) {
        // A device that already has version 1 is told so by a return code of 1, which Serve passes
        // on; one that sends version 0 gets the empty list.
        if (call.body->GetInt("version") >= 1)
            return JsonMap::Of({{"returnCode", 1}, {"version", 1}});
        return JsonMap::Of({{"version", 1}, {"assetBundles", New<JsonMap>()}});
    });
    Script("/users/v2/delete", std::bind_front(&StandInBackend::DeleteUser, this));
    for (const char* path : {"/users/v1/logout-from-device", "/users/v1/logout-from-current-device"})
        Script(path, "{}");

    patchKey.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);

    server.Route("*", std::bind_front(&StandInBackend::Serve, this));
    server.Route(std::string(crashAttachmentPath), std::bind_front(&StandInBackend::KeepCrashAttachment, this));
    server.Route(std::string(crashReportPath), std::bind_front(&StandInBackend::KeepCrashReport, this));
    identity.SetBaseUrl(Url());
    for (auto& [path, picture] : StandInSpecialOffers::Pictures())
        server.Route(path, [this, picture = std::move(picture)](const LoopbackServer::Request& request) {
            // The picture is sent when no fault applies to its path, so a test can make a
            // picture's download fail like other transfers.
            return UploadFault(request.path).value_or(Reply{.body = picture});
        });
    for (std::string path : StandInIdentity::Paths())
        server.Route(std::move(path), std::bind_front(&StandInBackend::ServeIdentity, this));
    Settings::Set("GOOGLE_OPENID_URL", identity.Issuer());
    Settings::Set("CLOUD_URL", Url());
    Settings::Set("USER_SETTINGS_BACKUP_URL", Url());
    Settings::Set("CRASH_ATTACHMENTS_URL", server.Url(crashAttachmentPath));
    Settings::Set("CRASH_REPORTS_URL", server.Url(crashReportPath));
    Settings::Set("LIVEOPS_FILE_HOST", server.Url("/files/"));
    Settings::Set("HOTFIX_PATCH_URL", Url() + std::string(patchFolder));
    Settings::Set("HOTFIX_PATCH_PUBLIC_KEY", PatchPublicKey());
}

// Gives the same id that registration answers as the device's "_id", so a test can work it out
// without a request.
std::string StandInBackend::DeviceIdOf(std::string_view deviceUid)
{
    return IdOf("device", deviceUid);
}

void StandInBackend::ScriptUserSupport()
{
    // Conversations are kept under the uid as the device sends it, not under the id derived from
    // it. The handlers capture this function by value because they outlive the method.
    const auto device = [](const Call& call) {
        const Ref<JsonMap> context = call.Context();
        return context ? context->GetString("deviceUid") : std::string();
    };
    const std::string root = "/game/v1/user-support-conversations/";
    Script(root + "get-all", [this, device](const Call& call) { return userSupport.GetAll(device(call)); });
    Script(root + "check-unread", [this, device](const Call& call) { return userSupport.CheckUnread(device(call)); });
    Script(root + "submit", [this, device](const Call& call) { return userSupport.Submit(device(call), *call.body); });
    Script(root + "set-conversation-read",
           [this, device](const Call& call) { return userSupport.SetRead(device(call)); });
    Script(root + "claim-all-attachments",
           [this, device](const Call& call) { return userSupport.ClaimAll(device(call)); });
    Script(root + "claim-attachments",
           [this, device](const Call& call) { return userSupport.Claim(device(call), *call.body); });
    Script(root + "apply-backup", [this, device](const Call& call) {
        return userSupport.SetBackupState(device(call), *call.body, "applied");
    });
    Script(root + "dismiss-backup", [this, device](const Call& call) {
        return userSupport.SetBackupState(device(call), *call.body, "dismissed");
    });
    Script(root + "generate-partial-upload-request",
           [this, device](const Call& call) { return userSupport.GenerateUploadRequest(device(call)); });
}

// The device id is derived from the uid, while the user id is taken as the request gives it.
StandInCaller StandInBackend::CallerOf(const Call& call)
{
    const Ref<JsonMap> context = call.Context();
    return {DeviceIdOf(context->GetString("deviceUid")), context->GetString("userId")};
}

StandInClock StandInBackend::AnswerClock() const
{
    // Both values are Unix times in seconds: a start of 1970-01-02 00:00:00.5 gives 86400, as the
    // division drops the fraction.
    return {(start - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond, NowInSeconds()};
}

void StandInBackend::ScriptTournaments()
{
    const auto callerOf = &StandInBackend::CallerOf;
    // A function and not a value, so that the time is read when a request is answered and not when
    // the paths are scripted.
    const auto clock = [this] { return AnswerClock(); };
    Script("/game/v1/tournament/status",
           [this, callerOf, clock](const Call& call) { return tournaments.Status(callerOf(call), clock()); });
    Script("/game/v1/tournament/join",
           [this, callerOf, clock](const Call& call) { return tournaments.Join(*call.body, callerOf(call), clock()); });
    Script("/game/v1/tournament/get", [this, clock](const Call& call) { return tournaments.Get(*call.body, clock()); });
    Script("/game/v1/tournament/submit", [this, callerOf, clock](const Call& call) {
        return tournaments.Submit(*call.body, callerOf(call), clock());
    });
    Script("/game/v1/tournament/present", [this, callerOf, clock](const Call& call) {
        return tournaments.Present(*call.body, callerOf(call), clock());
    });
}

// Shared by the two kinds of race, which differ in their paths alone. The order of the paths
// matters: join, status, submit, reward status, as the calls at the end assign them.
void StandInBackend::ScriptRace(StandInRaces& races, const std::array<std::string, 4>& paths)
{
    const auto callerOf = &StandInBackend::CallerOf;
    const auto clock = [this] { return AnswerClock(); };
    const auto serve = [&](const std::string& path, auto call) {
        // The races are captured by reference, so they must live as long as the handler; the rest
        // is copied, since it is local to this method.
        Script(path, [&races, callerOf, clock, call](const Call& request) {
            return (races.*call)(*request.body, callerOf(request), clock());
        });
    };
    serve(paths[0], &StandInRaces::Join);
    serve(paths[1], &StandInRaces::Status);
    serve(paths[2], &StandInRaces::Submit);
    serve(paths[3], &StandInRaces::RewardStatus);
}

StandInBackend::~StandInBackend()
{
    // The body of a destructor runs before the members are destroyed, so the flag is already up
    // while the server is taken down.
    isStopping = true;
}

void StandInBackend::Script(std::string path, Handler handler)
{
    const std::lock_guard lock(mutex);
    // Scripting a path again replaces its handler. Serve holds the same mutex while a handler
    // runs, so a replacement takes effect between two requests.
    handlers[std::move(path)] = std::move(handler);
}

void StandInBackend::Script(std::string path, std::string json)
{
    // Parsed here and not for each request, so malformed text throws at the test's own call. The
    // path is still needed for that error, which is why it is moved on the line after.
    const Ref<JsonMap> answer = ParseJsonOrThrow(json, path).Get<Ref<JsonMap>>();
    Script(std::move(path), [answer](const Call&) { return answer; });
}

void StandInBackend::RotateNonces()
{
    const std::lock_guard lock(mutex);
    // Devices that still send the former nonce are refused with -11 and given the new one: after a
    // step from 4 to 5, "nonce-4" is stale and "nonce-5" is expected.
    ++nonceNumber;
}

void StandInBackend::WithholdInstallId(bool withhold)
{
    const std::lock_guard lock(mutex);
    withholdsInstallId = withhold;
}

std::vector<StandInBackend::Call> StandInBackend::Calls(std::string_view path) const
{
    const std::lock_guard lock(mutex);
    // The list is copied under the lock, so a test can go through it while the server records
    // further calls. An empty path keeps them all.
    std::vector<Call> found = calls;
    std::erase_if(found, [&](const Call& call) { return !path.empty() && call.path != path; });
    return found;
}

std::vector<std::string> StandInBackend::Paths() const
{
    std::vector<std::string> paths;
    // Takes no lock of its own, because Calls does so and hands out a copy.
    for (const Call& call : Calls())
        paths.push_back(call.path);
    return paths;
}

void StandInBackend::ClearCalls()
{
    const std::lock_guard lock(mutex);
    calls.clear();
}

void StandInBackend::ScheduleFeature(const JsonMap& entry)
{
    const std::lock_guard lock(mutex);
    schedule.Add(entry, "The stand-in's schedule");
}

void StandInBackend::LoadSchedule(const std::filesystem::path& file)
{
    // Reading and parsing come before the lock, so requests are not held up by them. The server's
    // address is filled into the text first, as the parsed entries are to carry it.
    const Ref<JsonMap> document =
        AsJsonMap(ParseJsonOrThrow(StandInSpecialOffers::WithServer(Files::ReadText(file), Url()), file.string()));
    if (!document)
        throw Error(ErrorKind::Format, file.string() + ": a schedule is a JSON object");

    const std::lock_guard lock(mutex);
    const Any& features = document->Get("features");
    // A "features" without a value passes as no features; a value of another kind is refused
    // before anything is added.
    if (!features.IsNone() && !AsJsonList(features))
        throw Error(ErrorKind::Format, file.string() + ": \"features\" is a list");
    std::size_t index = 0;
    for (const Any& entry : AsJsonList(features) ? *AsJsonList(features) : *New<JsonList>())
    {
        // The number counts from 0. Entries are added one by one, so when one throws, those before
        // it are already in the schedule.
        const std::string source = fmt::format("{}, feature {}", file.string(), index++);
        if (!AsJsonMap(entry))
            throw Error(ErrorKind::Format, source + ": a feature is a JSON object");
        schedule.Add(*AsJsonMap(entry), source);
    }
    abTests.Load(*document, file.string());
}

void StandInBackend::AssignAbTest(const JsonMap& test)
{
    const std::lock_guard lock(mutex);
    abTests.Add(test, "The stand-in's A/B tests");
}

// Patches and stored objects are served first, without the lock. A game request then meets the
// queued faults of its path, the failures that apply now and the path's fault mode, in this order,
// and reaches a handler just when none of them has answered it.
StandInBackend::Reply StandInBackend::Serve(const LoopbackServer::Request& request)
{
    if (request.path.starts_with(std::string(patchFolder) + "/"))
        return ServePatchObject(request);
    if (request.path.starts_with(StandInObjectStore::Folder))
    {
        if (const std::optional<Reply> fault = UploadFault(request.path))
            return *fault;
        return objectStore.Serve(request);
    }

    const std::lock_guard lock(mutex);
    const Ref<JsonMap> body = ParseJsonMap(request.body);
    // A body that is no JSON object becomes an empty one, so the body is never null for the
    // handlers and the checks.
    Call call{request.path, body ? body : New<JsonMap>()};
    bool withholdsAnswer = false;
    if (auto& queued = faults[call.path]; !queued.empty())
    {
        const auto* fault = std::get_if<Fault>(&queued.front());
        // This fault is unlike the others: the request is carried out in full, with its effects on
        // the state, and just the reply stalls. It is taken off the queue here, while another
        // fault stays at the front for ApplyFault and the handler does not run.
        withholdsAnswer = fault && *fault == Fault::AnswerWithheld;
        if (!withholdsAnswer)
        {
            calls.push_back(call);
            return ApplyFault(call.path);
        }
        queued.pop_front();
    }
    if (FailsNow(call.path))
    {
        calls.push_back(call);
        return FaultReply(FaultMode::ErrorStatus);
    }
    if (const std::optional<FaultMode> mode = FaultModeOf(call.path))
    {
        // The call is handed over before it is recorded, unlike in the other modes, which record
        // it here.
        if (*mode == FaultMode::AnotherPlayer)
            return AnswerAsAnotherPlayer(std::move(call));
        calls.push_back(call);
        return FaultReply(*mode);
    }

    // A copy, because the return code and the time are set on it below, and a scripted answer is
    // one map that serves all requests of its path. A backup goes to SaveBackup and so skips the
    // checks that Answer makes.
    const Ref<JsonMap> answer = (call.path == backupPath ? SaveBackup(request) : Answer(call, request))->ShallowCopy();
    call.returnCode = answer->GetInt("returnCode");
    calls.push_back(call);
    // Written back so that the game finds a return code even where the handler set none; the
    // recorded call has the same one.
    answer->Set("returnCode", call.returnCode);
    answer->Set("time", NowInSeconds());
    if (withholdsAnswer)
        return {.body = "{}", .delivery = LoopbackServer::Delivery::Stalled};

    Reply reply{.body = WriteJson(answer), .headers = {{"Content-Type", "application/json"}}};
    // The install id is sent with a successful registration and nowhere else in this method.
    // WithholdInstallId leaves out this header, while the body still has the id.
    if (call.path == registrationPath && call.returnCode == 0 && !withholdsInstallId)
        reply.headers.Add("x-velmora-install-id", IdOf("install", call.Context()->GetString("deviceUid")));
    return reply;
}

// Runs the checks from the most general to the most specific and calls the handler last, so a
// refused request does not change what a handler keeps. Serve calls it with the mutex held.
Ref<JsonMap> StandInBackend::Answer(const Call& call, const LoopbackServer::Request& request)
{
    // Looked up in the endpoint table and not among the handlers, so scripting a path that the
    // table lacks does not make it reachable.
    if (ModeOf(call.path).empty())
        return StandInFailure(-404, "No such endpoint");

    constexpr const char* sessionEnded = "The session has ended: the player signed in on another device";
    if (HasSessionEnded(call))
        return StandInFailure(-10, sessionEnded);
    // Before the nonce: a stale nonce must never look like a bad signature, which logs the player out.
    if (!IsWellSigned(call, request))
        return StandInFailure(-10, IsSignedInAnEndedSession(call, request) ? sessionEnded : "Bad signature");

    const std::string uid = call.Context()->GetString("deviceUid");
    const std::string session = IdOf("session", uid);
    // The expected pair follows from the uid and the current number, so no nonce is stored for a
    // device. A first request without one is refused as well, and the refusal brings the pair to
    // repeat it with.
    const std::string nonce = fmt::format("nonce-{}", nonceNumber);
    if (call.body->GetString("nonceSession") != session || call.body->GetString("nonceValue") != nonce)
    {
        const Ref<JsonMap> refusal = StandInFailure(-11, "Stale nonce");
        refusal->Set("nonce", JsonMap::Of({{"session", session}, {"value", nonce}}));
        return refusal;
    }

    const std::string installId = call.Context()->GetString("installId");
    // Registration is exempt because it is where a device first learns its install id. Elsewhere a
    // missing id gives -5 and one that belongs to another uid gives -3.
    if (call.path != registrationPath && installId != IdOf("install", uid))
        return installId.empty() ? StandInFailure(-5, "No install id")
                                 : StandInFailure(-3, "Another device's install id");

    if (minCompatibleVersion && (!versionRequiredFrom || Now() >= *versionRequiredFrom) &&
        ContainsText(call.path, "/user-settings/") && !call.path.ends_with("get-friends"))
        return JsonMap::Of({{"returnCode", -20}, {"minCompatibleVersion", *minCompatibleVersion}});

    const auto handler = handlers.find(call.path);
    return handler == handlers.end() ? StandInFailure(-404, "Not scripted") : handler->second(call);
}

Ref<JsonMap> StandInBackend::GetFeatures(const Call& call)
{
    // The cast cuts the start to whole seconds since 1970, the unit in which the schedule also
    // gets the current time. A request without "acceptedVersions" is answered as if it sent an
    // empty map.
    const auto startInSeconds = static_cast<std::int64_t>((start - DateTime::UnixEpoch()).TotalSeconds());
    return schedule.Answer(*MapIn(*call.body, "acceptedVersions"), startInSeconds, NowInSeconds());
}

} // namespace fizzmere
