#include "tests/support/StandInBackend.h"

#include "cloud/api/Endpoints.h"
#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Gzip.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/text/Text.h"
#include "crash/recovery/PatchDownloader.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/time/Clock.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "tests/support/StandInFailure.h"
#include "tests/support/StandInSpecialOffers.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zip.h>

#include <thread>

namespace fizzmere {

namespace {

constexpr std::string_view registrationPath = "/devices/v1/create-or-update";
constexpr std::string_view backupPath = "/save";
constexpr std::string_view patchFolder = "/hotfix";
constexpr std::string_view crashAttachmentPath = "/crash-attachments";
constexpr std::string_view crashReportPath = "/crash-reports";

/// The other player of the AnotherPlayer fault: far ahead of anybody a test plays, so that their state shows.
constexpr std::string_view strangerDeviceUid = "stand-in-stranger-device";
constexpr std::string_view strangerUserId = "user-stranger";

/// "DeviceRegistration", "Device" or "User"; empty for a path that the service does not have.
std::string_view ModeOf(std::string_view path)
{
#define MODE_BY_PATH(Name, path, mode, Parameters, Result) {path, #mode},
    static const std::map<std::string_view, std::string_view> modes{FIZZMERE_ENDPOINTS(MODE_BY_PATH)};
#undef MODE_BY_PATH
    const auto found = modes.find(path);
    return found == modes.end() ? "" : found->second;
}

/// Derived, not stored, so that a game keeps working with a backend that has been restarted.
std::string IdOf(std::string_view kind, std::string_view deviceUid)
{
    return fmt::format("{}-{}", kind, ToHex(Sha1(deviceUid)).substr(0, 12));
}

Ref<JsonMap> MapIn(const JsonMap& parent, std::string_view key)
{
    const Ref<JsonMap> map = parent.GetMap(key);
    return map ? map : New<JsonMap>();
}

/// The map that holds the last key of a dotted path, which is made on the way, and that key.
std::pair<Ref<JsonMap>, std::string> Locate(Ref<JsonMap> map, std::string_view path)
{
    const std::vector<std::string> keys = Split(path, '.');
    for (const std::string& key : std::span(keys).first(keys.size() - 1))
    {
        const Ref<JsonMap> child = MapIn(*map, key);
        map->Set(key, child);
        map = child;
    }
    return {map, keys.back()};
}

Ref<JsonMap> NewSettings(const std::string& userId, const JsonMap& halves, int version)
{
    return JsonMap::Of({{"_id", "settings-" + userId},
                        {"userId", userId},
                        {"version", version},
                        {"privateSettings", DeepCopyJson(MapIn(halves, "privateSettings"))},
                        {"publicSettings", DeepCopyJson(MapIn(halves, "publicSettings"))}});
}

Ref<JsonMap> RegisterDevice(const StandInBackend::Call& call)
{
    const std::string uid = call.Context()->GetString("deviceUid");
    const auto device = JsonMap::Of({{"_id", IdOf("device", uid)},
                                     {"installId", IdOf("install", uid)},
                                     {"playerId", IdOf("player", uid)},
                                     {"pushEnabled", MapIn(*call.body, "device")->GetBool("pushEnabled")},
                                     {"countryCode", "DK"}});
    return JsonMap::Of({{"device", device}});
}

/// A zip file made in memory, its files in the order of their names, stored as they are.
std::string ZipInMemory(const std::map<std::string, std::string>& files)
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    for (const auto& [name, content] : files)
    {
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    zip_close(archive);

    std::string bytes;
    zip_source_open(buffer);
    char block[4096];
    for (zip_int64_t read = 0; (read = zip_source_read(buffer, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(read));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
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
        return leaderboards.Get(call.Context()->GetString("userId"), *call.body,
                                (Now() - this->start).Ticks() / TimeSpan::ticksPerSecond);
    });
    Script("/profile/v1/get", [this](const Call& call) {
        const auto found = profiles.find(call.Context()->GetString("deviceUid"));
        return found == profiles.end() ? New<JsonMap>() : JsonMap::Of({{"profile", found->second->ShallowCopy()}});
    });
    for (const char* path : {"/profile/v1/create", "/profile/v1/update"})
        Script(path, std::bind_front(&StandInBackend::ChangeProfile, this));
    // The game ships every bundle that it uses: the list of those to download is empty, at its first version.
    Script("/game/v1/asset-bundles/get", [](const Call& call) {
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

std::string StandInBackend::DeviceIdOf(std::string_view deviceUid)
{
    return IdOf("device", deviceUid);
}

void StandInBackend::ScriptUserSupport()
{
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

StandInCaller StandInBackend::CallerOf(const Call& call)
{
    const Ref<JsonMap> context = call.Context();
    return {DeviceIdOf(context->GetString("deviceUid")), context->GetString("userId")};
}

StandInClock StandInBackend::AnswerClock() const
{
    return {(start - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond, NowInSeconds()};
}

void StandInBackend::ScriptTournaments()
{
    const auto callerOf = &StandInBackend::CallerOf;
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

void StandInBackend::ScriptRace(StandInRaces& races, const std::array<std::string, 4>& paths)
{
    const auto callerOf = &StandInBackend::CallerOf;
    const auto clock = [this] { return AnswerClock(); };
    const auto serve = [&](const std::string& path, auto call) {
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
    isStopping = true;
}

DateTime StandInBackend::Now() const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        std::chrono::steady_clock::now() - startedAt);
    const std::lock_guard lock(mutex);
    return heldAt.value_or(start + TimeSpan::FromTicks(elapsed.count())) + skipped;
}

void StandInBackend::HoldClock()
{
    const DateTime now = Now();
    const std::lock_guard lock(mutex);
    heldAt = now - skipped;
}

void StandInBackend::HoldClockAtItsStart()
{
    const std::lock_guard lock(mutex);
    heldAt = start;
}

std::int64_t StandInBackend::NowInSeconds() const
{
    return (Now() - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond;
}

void StandInBackend::Skip(double seconds)
{
    const std::lock_guard lock(mutex);
    skipped += TimeSpan::FromSeconds(seconds);
}

void StandInBackend::Script(std::string path, Handler handler)
{
    const std::lock_guard lock(mutex);
    handlers[std::move(path)] = std::move(handler);
}

void StandInBackend::Script(std::string path, std::string json)
{
    const Ref<JsonMap> answer = ParseJsonOrThrow(json, path).Get<Ref<JsonMap>>();
    Script(std::move(path), [answer](const Call&) { return answer; });
}

void StandInBackend::FailNext(const std::string& path, Fault fault)
{
    const std::lock_guard lock(mutex);
    faults[path].emplace_back(fault);
}

void StandInBackend::FailNext(const std::string& path, int returnCode)
{
    AnswerNext(path, WriteJson(StandInFailure(returnCode, "Failed on demand")));
}

void StandInBackend::AnswerNext(const std::string& path, std::string body)
{
    const std::lock_guard lock(mutex);
    faults[path].emplace_back(std::move(body));
}

void StandInBackend::RotateNonces()
{
    const std::lock_guard lock(mutex);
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
    std::vector<Call> found = calls;
    std::erase_if(found, [&](const Call& call) { return !path.empty() && call.path != path; });
    return found;
}

std::vector<std::string> StandInBackend::Paths() const
{
    std::vector<std::string> paths;
    for (const Call& call : Calls())
        paths.push_back(call.path);
    return paths;
}

void StandInBackend::ClearCalls()
{
    const std::lock_guard lock(mutex);
    calls.clear();
}

Ref<JsonMap> StandInBackend::UserSettings(const std::string& userId) const
{
    const std::lock_guard lock(mutex);
    return AsJsonMap(DeepCopyJson(users.at(userId).settings));
}

void StandInBackend::EditUserSettings(const std::string& userId, const std::function<void(JsonMap&)>& edit)
{
    const std::lock_guard lock(mutex);
    Ref<JsonMap>& settings = users.at(userId).settings;
    if (!settings)
        settings = NewSettings(userId, *New<JsonMap>(), 0);
    edit(*settings);
    settings->Set("version", settings->GetInt("version") + 1);
}

void StandInBackend::RequireVersion(std::optional<std::string> version, std::optional<DateTime> from)
{
    const std::lock_guard lock(mutex);
    minCompatibleVersion = std::move(version);
    versionRequiredFrom = from;
}

void StandInBackend::EndSessionsEvery(std::optional<TimeSpan> period)
{
    const std::lock_guard lock(mutex);
    sessionLength = period && period->TotalSeconds() > 0 ? period : std::nullopt;
    for (auto& [id, user] : users)
        user.sessionPeriod = SessionPeriodNow();
}

void StandInBackend::FailEvery(std::string pattern, int every)
{
    const std::lock_guard lock(mutex);
    if (every > 0)
        flakyPaths[std::move(pattern)] = {every, 0};
    else
        flakyPaths.erase(pattern);
}

bool StandInBackend::FailsNow(std::string_view path)
{
    bool fails = false;
    for (auto& [pattern, counts] : flakyPaths)
    {
        const bool isPrefix = pattern.ends_with('*');
        const std::string_view stem = std::string_view(pattern).substr(0, pattern.size() - (isPrefix ? 1 : 0));
        if (isPrefix ? path.starts_with(stem) : path == stem)
            fails = ++counts.second % counts.first == 0 || fails;
    }
    return fails;
}

void StandInBackend::RevokeGrantsEvery(std::optional<TimeSpan> period)
{
    const std::lock_guard lock(mutex);
    grantLength = period && period->TotalSeconds() > 0 ? period : std::nullopt;
    grantsRevokedInPeriod = PeriodNow(grantLength);
}

std::int64_t StandInBackend::PeriodNow(const std::optional<TimeSpan>& period) const
{
    if (!period)
        return 0;
    return static_cast<std::int64_t>((Now() - start).TotalSeconds() / period->TotalSeconds());
}

bool StandInBackend::HasSessionEnded(const Call& call)
{
    if (!sessionLength || ModeOf(call.path) != "User")
        return false;
    const auto user = users.find(call.Context()->GetString("userId"));
    if (user == users.end() || user->second.sessionPeriod >= SessionPeriodNow())
        return false;
    // Whatever the device still signs with is void from now on.
    user->second.endedSecret = std::exchange(user->second.authSecret, ToHex(SecureRandomBytes(16)));
    user->second.sessionPeriod = SessionPeriodNow();
    return true;
}

std::string StandInBackend::AddUser(const std::string& externalId, const std::optional<std::string>& deviceUid)
{
    const std::lock_guard lock(mutex);
    std::string id = FindUser(externalId).value_or(fmt::format("user-{}", ++userNumber));
    if (!users.contains(id))
        users[id] = {.externalId = externalId, .authSecret = ToHex(SecureRandomBytes(16))};
    if (deviceUid)
        users[id].deviceUids.insert(*deviceUid);
    return id;
}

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

void StandInBackend::ScheduleFeature(const JsonMap& entry)
{
    const std::lock_guard lock(mutex);
    schedule.Add(entry, "The stand-in's schedule");
}

void StandInBackend::LoadSchedule(const std::filesystem::path& file)
{
    const Ref<JsonMap> document =
        AsJsonMap(ParseJsonOrThrow(StandInSpecialOffers::WithServer(Files::ReadText(file), Url()), file.string()));
    if (!document)
        throw Error(ErrorKind::Format, file.string() + ": a schedule is a JSON object");

    const std::lock_guard lock(mutex);
    const Any& features = document->Get("features");
    if (!features.IsNone() && !AsJsonList(features))
        throw Error(ErrorKind::Format, file.string() + ": \"features\" is a list");
    std::size_t index = 0;
    for (const Any& entry : AsJsonList(features) ? *AsJsonList(features) : *New<JsonList>())
    {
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
    Call call{request.path, body ? body : New<JsonMap>()};
    bool withholdsAnswer = false;
    if (auto& queued = faults[call.path]; !queued.empty())
    {
        const auto* fault = std::get_if<Fault>(&queued.front());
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
        if (*mode == FaultMode::AnotherPlayer)
            return AnswerAsAnotherPlayer(std::move(call));
        calls.push_back(call);
        return FaultReply(*mode);
    }

    const Ref<JsonMap> answer = (call.path == backupPath ? SaveBackup(request) : Answer(call, request))->ShallowCopy();
    call.returnCode = answer->GetInt("returnCode");
    calls.push_back(call);
    answer->Set("returnCode", call.returnCode);
    answer->Set("time", NowInSeconds());
    if (withholdsAnswer)
        return {.body = "{}", .delivery = LoopbackServer::Delivery::Stalled};

    Reply reply{.body = WriteJson(answer), .headers = {{"Content-Type", "application/json"}}};
    if (call.path == registrationPath && call.returnCode == 0 && !withholdsInstallId)
        reply.headers.Add("x-velmora-install-id", IdOf("install", call.Context()->GetString("deviceUid")));
    return reply;
}

StandInBackend::Reply StandInBackend::ApplyFault(const std::string& path)
{
    const auto fault = faults[path].front();
    faults[path].pop_front();
    if (const auto* body = std::get_if<std::string>(&fault))
        return {.body = *body};

    switch (std::get<Fault>(fault))
    {
    case Fault::Hang:
    case Fault::AnswerWithheld: return {.body = "{}", .delivery = LoopbackServer::Delivery::Stalled};
    case Fault::ConnectionError: return {.body = "{}", .delivery = LoopbackServer::Delivery::Torn};
    case Fault::Http500: return {.status = 500};
    case Fault::NotJson: return {.body = "<html>Please sign in to this network</html>"};
    case Fault::EmptyBody: break;
    }
    return {};
}

void StandInBackend::SetFaultMode(std::string pattern, std::optional<FaultMode> mode)
{
    const std::lock_guard lock(mutex);
    if (mode)
        faultModes[std::move(pattern)] = *mode;
    else
        faultModes.erase(pattern);
}

std::optional<std::optional<StandInBackend::FaultMode>> StandInBackend::ParseFaultMode(std::string_view name)
{
    static const std::map<std::string_view, std::optional<FaultMode>> modes{
        {"none", std::nullopt},
        {"hang", FaultMode::Hang},
        {"error-status", FaultMode::ErrorStatus},
        {"malformed-json", FaultMode::MalformedJson},
        {"wrong-signature", FaultMode::WrongSignature},
        {"another-player", FaultMode::AnotherPlayer},
    };
    const auto found = modes.find(name);
    if (found == modes.end())
        return std::nullopt;
    return found->second;
}

std::optional<StandInBackend::FaultMode> StandInBackend::FaultModeOf(std::string_view path) const
{
    const std::lock_guard lock(mutex);
    std::optional<FaultMode> mode;
    std::size_t longest = 0;
    for (const auto& [pattern, patternMode] : faultModes)
    {
        const bool isPrefix = pattern.ends_with('*');
        const std::string_view stem = std::string_view(pattern).substr(0, pattern.size() - (isPrefix ? 1 : 0));
        const bool matches = isPrefix ? path.starts_with(stem) : path == stem;
        if (matches && (!mode || pattern.size() > longest))
        {
            mode = patternMode;
            longest = pattern.size();
        }
    }
    return mode;
}

StandInBackend::Reply StandInBackend::FaultReply(FaultMode mode)
{
    switch (mode)
    {
    case FaultMode::Hang: return {.body = "{}", .delivery = LoopbackServer::Delivery::Stalled};
    case FaultMode::ErrorStatus: return {.status = 503};
    case FaultMode::MalformedJson:
        return {.body = R"({"returnCode": 0, "time": 1767225600, "userSettings": {"privateSettings": {"in": )",
                .headers = {{"Content-Type", "application/json"}}};
    case FaultMode::WrongSignature:
        return {.body = WriteJson(StandInFailure(-10, "Bad signature")),
                .headers = {{"Content-Type", "application/json"}}};
    case FaultMode::AnotherPlayer: break;
    }
    throw Error("Another player's answer depends on the request");
}

/// The answer that the path would give the stranger, with none of the checks, which the stranger's request would pass.
StandInBackend::Reply StandInBackend::AnswerAsAnotherPlayer(Call call)
{
    if (!users.contains(std::string(strangerUserId)))
    {
        User& stranger = users[std::string(strangerUserId)];
        stranger = {.externalId = "stand-in-stranger",
                    .authSecret = ToHex(SecureRandomBytes(16)),
                    .deviceUids = {std::string(strangerDeviceUid)}};
        const auto levels = New<JsonMap>();
        for (int level = 0; level < 40; ++level)
            levels->Set(std::to_string(level), JsonMap::Of({{"stars", 3}, {"points", 9999}}));
        const auto halves = JsonMap::Of(
            {{"privateSettings",
              JsonMap::Of({{"in", JsonMap::Of({{"it", JsonMap::Of({{"Coin", 987654}, {"BoosterBomb", 99}})}})},
                           {"le", JsonMap::Of({{"map", 39}, {"levels", levels}})}})}});
        stranger.settings = NewSettings(std::string(strangerUserId), *halves, 7);
    }

    const Ref<JsonMap> context = call.Context()->ShallowCopy();
    context->Set("deviceUid", std::string(strangerDeviceUid));
    context->Set("installId", IdOf("install", strangerDeviceUid));
    context->Set("userId", std::string(strangerUserId));
    call.body = call.body->ShallowCopy();
    call.body->Set("context", context);

    const auto handler = handlers.find(call.path);
    const Ref<JsonMap> answer =
        (handler == handlers.end() ? StandInFailure(-404, "Not scripted") : handler->second(call))->ShallowCopy();
    call.returnCode = answer->GetInt("returnCode");
    calls.push_back(call);
    answer->Set("returnCode", call.returnCode);
    answer->Set("time", NowInSeconds());
    Reply reply{.body = WriteJson(answer), .headers = {{"Content-Type", "application/json"}}};
    if (call.path == registrationPath)
        reply.headers.Add("x-velmora-install-id", IdOf("install", strangerDeviceUid));
    return reply;
}

std::optional<StandInBackend::Reply> StandInBackend::UploadFault(std::string_view path) const
{
    const std::optional<FaultMode> mode = FaultModeOf(path);
    if (mode == FaultMode::WrongSignature)
        return Reply{.status = 401};
    if (mode == FaultMode::AnotherPlayer)
        return Reply{.status = 403};
    return mode ? std::optional(FaultReply(*mode)) : std::nullopt;
}

Ref<JsonMap> StandInBackend::Answer(const Call& call, const LoopbackServer::Request& request)
{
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
    const std::string nonce = fmt::format("nonce-{}", nonceNumber);
    if (call.body->GetString("nonceSession") != session || call.body->GetString("nonceValue") != nonce)
    {
        const Ref<JsonMap> refusal = StandInFailure(-11, "Stale nonce");
        refusal->Set("nonce", JsonMap::Of({{"session", session}, {"value", nonce}}));
        return refusal;
    }

    const std::string installId = call.Context()->GetString("installId");
    if (call.path != registrationPath && installId != IdOf("install", uid))
        return installId.empty() ? StandInFailure(-5, "No install id")
                                 : StandInFailure(-3, "Another device's install id");

    if (minCompatibleVersion && (!versionRequiredFrom || Now() >= *versionRequiredFrom) &&
        ContainsText(call.path, "/user-settings/") && !call.path.ends_with("get-friends"))
        return JsonMap::Of({{"returnCode", -20}, {"minCompatibleVersion", *minCompatibleVersion}});

    const auto handler = handlers.find(call.path);
    return handler == handlers.end() ? StandInFailure(-404, "Not scripted") : handler->second(call);
}

bool StandInBackend::IsSignedInAnEndedSession(const Call& call, const LoopbackServer::Request& request) const
{
    if (ModeOf(call.path) != "User")
        return false;
    const auto user = users.find(call.Context()->GetString("userId"));
    return user != users.end() && user->second.endedSecret && IsWellSigned(call, request, &*user->second.endedSecret);
}

bool StandInBackend::IsWellSigned(const Call& call, const LoopbackServer::Request& request,
                                  const std::string* userSecret) const
{
    const Ref<JsonMap> context = call.Context();
    const std::string uid = context->GetString("deviceUid");
    if (context->GetString("signature") !=
        ToHex(Md5(ToLower(fmt::format("{}{}{}", appSignature, uid, call.body->GetInt("cnonce"))))))
        return false;

    std::string secret = uid;
    if (userSecret)
        secret = *userSecret;
    else if (ModeOf(call.path) == "User")
    {
        const auto user = users.find(context->GetString("userId"));
        if (user == users.end())
            return false;
        secret = user->second.authSecret;
    }

    const std::size_t half = secret.size() / 2;
    const std::size_t gameHalf = gameSecret.size() / 2;
    const std::string key = secret.substr(0, half) + gameSecret.substr(0, gameHalf) +
                            call.body->GetString("nonceValue") + secret.substr(half) + gameSecret.substr(gameHalf);
    return request.headers.Find("x-cloud-signature") == ToHex(HmacSha256(key, request.path + request.body));
}

Ref<JsonMap> StandInBackend::SaveBackup(const LoopbackServer::Request& request)
{
    std::map<std::string, std::string> form;
    for (const HttpForm::Part& part : request.parts)
        form[part.name] = part.content;

    const std::string signedText = fmt::format(R"({{"deviceUid":"{}","game":"{}","userSettings":"{}"}})",
                                               form["deviceUid"], form["game"], ToBase64(form["userSettings"]));
    if (request.headers.Find("x-velmora-backup-signature") != ToHex(HmacSha256(backupSecret, signedText)))
        return StandInFailure(-7, "Bad signature");

    const Ref<JsonMap> document = ParseJsonMap(Gunzip(form["userSettings"]).value_or(""));
    if (!document)
        return StandInFailure(10, "Unreadable backup");
    backups.push_back(document);
    latestBackups[form["deviceUid"]] = WriteJson(document);
    return New<JsonMap>();
}

std::string StandInBackend::SignPatch(const std::map<std::string, std::string>& files,
                                      std::optional<std::string> objectName) const
{
    const auto listed = New<JsonList>();
    for (const auto& [name, content] : files)
        listed->Add(JsonMap::Of({{"name", name}, {"sha256", ToHex(Sha256(content))}}));
    const std::string manifest =
        WriteJson(JsonMap::Of({{"assetBundleName", objectName.value_or(PatchObjectName())}, {"files", listed}}));

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, patchKey.get()) != 1 ||
        EVP_DigestSign(context.get(), detail::RawBuffer(signature), &length, detail::Raw(manifest), manifest.size()) !=
            1)
        throw Error("The stand-in backend cannot sign a patch");

    std::map<std::string, std::string> bundle = files;
    bundle["patch.manifest"] = manifest;
    bundle["patch.manifest.sig"] = ToBase64(signature);
    return ZipInMemory(bundle);
}

std::string StandInBackend::ServePatch(const std::map<std::string, std::string>& files)
{
    return ServePatchBundle(SignPatch(files));
}

std::string StandInBackend::ServePatchBundle(std::string bundle)
{
    const std::lock_guard lock(mutex);
    patchBundle = std::move(bundle);
    return fmt::format("\"{}\"", ToHex(Sha256(*patchBundle)).substr(0, 32));
}

void StandInBackend::WithdrawPatch()
{
    const std::lock_guard lock(mutex);
    patchBundle.reset();
}

void StandInBackend::FailPatchRequests(std::optional<PatchFault> fault)
{
    const std::lock_guard lock(mutex);
    patchFault = fault;
}

std::string StandInBackend::PatchPublicKey() const
{
    std::string key(32, '\0');
    std::size_t length = key.size();
    EVP_PKEY_get_raw_public_key(patchKey.get(), detail::RawBuffer(key), &length);
    return ToBase64(key);
}

std::string StandInBackend::PatchObjectName()
{
    using runtime::SystemInfoHelper;
    return crash::recovery::DownloaderData(SystemInfoHelper::BundleShortVersion(),
                                           crash::recovery::ParseRevision(SystemInfoHelper::BundleVersion()), "", "")
        .AssetBundleName();
}

std::string StandInBackend::PatchPath()
{
    return fmt::format("{}/fizzmere/{}", patchFolder, PatchObjectName());
}

std::vector<std::string> StandInBackend::PatchRequests() const
{
    const std::lock_guard lock(mutex);
    return patchRequests;
}

StandInBackend::Reply StandInBackend::ServePatchObject(const LoopbackServer::Request& request)
{
    std::optional<std::string> bundle;
    std::optional<PatchFault> fault;
    {
        const std::lock_guard lock(mutex);
        patchRequests.push_back(request.method);
        bundle = patchBundle;
        fault = patchFault;
    }
    const std::optional<FaultMode> mode = FaultModeOf(request.path);
    if (mode == FaultMode::Hang)
        fault = PatchFault::Hang;
    if (mode == FaultMode::ErrorStatus)
        return FaultReply(*mode);
    if (fault == PatchFault::Http403)
        return {.status = 403};
    if (fault == PatchFault::Http500)
        return {.status = 500};
    if (fault == PatchFault::Hang && request.method != "HEAD")
        return {.body = std::string(4096, 'x'), .delivery = LoopbackServer::Delivery::Stalled};
    if (fault == PatchFault::Hang)
    {
        // A HEAD answer has no body to hold back, so the answer itself waits, longer than the game's time-out.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(35);
        while (!isStopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return {.status = 504};
    }
    if (mode && bundle)
        bundle = FaultyPatch(*mode, *bundle);
    if (!bundle || request.path != PatchPath())
        return {.status = 404};
    return {.body = *bundle,
            .headers = {{"ETag", fmt::format("\"{}\"", ToHex(Sha256(*bundle)).substr(0, 32))},
                        {"Content-Type", "application/octet-stream"}}};
}

std::string StandInBackend::FaultyPatch(FaultMode mode, const std::string& bundle) const
{
    const std::map<std::string, std::string> files{{"Fizzmere.json", R"({"module": "Fizzmere", "points": {}})"}};
    if (mode == FaultMode::MalformedJson)
        return bundle.substr(0, bundle.size() / 2);
    if (mode == FaultMode::AnotherPlayer)
        return SignPatch(files, PatchObjectName() + "-another-build");
    // A sound manifest, with a signature that no key made.
    const auto listed = New<JsonList>();
    for (const auto& [name, content] : files)
        listed->Add(JsonMap::Of({{"name", name}, {"sha256", ToHex(Sha256(content))}}));
    std::map<std::string, std::string> unsigned_ = files;
    unsigned_["patch.manifest"] = WriteJson(JsonMap::Of({{"assetBundleName", PatchObjectName()}, {"files", listed}}));
    unsigned_["patch.manifest.sig"] = ToBase64(std::string(64, 'x'));
    return ZipInMemory(unsigned_);
}

void StandInBackend::TrustAccountType(std::string accountType)
{
    const std::lock_guard lock(mutex);
    trustedAccountTypes.insert(std::move(accountType));
}

std::string StandInBackend::AuthSecretOf(const std::string& userId) const
{
    const std::lock_guard lock(mutex);
    return users.at(userId).authSecret;
}

bool StandInBackend::HasUser(const std::string& userId) const
{
    const std::lock_guard lock(mutex);
    return users.contains(userId);
}

StandInBackend::Reply StandInBackend::ServeIdentity(const LoopbackServer::Request& request)
{
    bool revokes = false;
    {
        const std::lock_guard lock(mutex);
        if (!faults[request.path].empty())
            return ApplyFault(request.path);
        if (const std::int64_t period = PeriodNow(grantLength); period > grantsRevokedInPeriod)
            std::tie(revokes, grantsRevokedInPeriod) = std::pair(true, period);
    }
    // Outside the lock: the provider's own lock is taken before this one when it reads the clock.
    if (revokes)
        identity.Revoke();
    const std::optional<FaultMode> mode = FaultModeOf(request.path);
    if (mode == FaultMode::WrongSignature)
        return identity.ServeForged(request, StandInIdentity::Forgery::WrongSignature);
    if (mode == FaultMode::AnotherPlayer)
        return identity.ServeForged(request, StandInIdentity::Forgery::AnotherPerson);
    if (mode)
        return FaultReply(*mode);
    return identity.Serve(request);
}

bool StandInBackend::ProvesAccount(const JsonMap& info) const
{
    const std::string type = info.GetString("accountType");
    if (type == "google")
        return identity.IsValidIdToken(info.GetString("accessToken"), info.GetString("externalId"));
    return trustedAccountTypes.contains(type);
}

Ref<JsonMap> StandInBackend::RegisterUser(const Call& call)
{
    const Ref<JsonMap> info = MapIn(*call.body, "user");
    const std::string externalId = info->GetString("externalId");
    if (!ProvesAccount(*info))
        return StandInFailure(-13, "The account's token is not valid");

    const std::string uid = call.Context()->GetString("deviceUid");
    if (const auto moving = FindUser(info->GetString("migrateFromExternalId")))
    {
        if (!users[*moving].deviceUids.contains(uid))
            return StandInFailure(-12, "The user to move is not this device's");
        if (FindUser(externalId).value_or(*moving) != *moving)
            return StandInFailure(-21, "The account belongs to another user");
        users[*moving].externalId = externalId;
    }

    const std::string id = AddUser(externalId, uid);
    users[id].sessionPeriod = SessionPeriodNow();
    const auto user = JsonMap::Of({{"_id", id},
                                   {"externalId", externalId},
                                   {"authSecret", users[id].authSecret},
                                   {"displayName", info->Get("displayName")},
                                   {"accountType", info->Get("accountType")},
                                   {"pushEnabled", true}});
    return JsonMap::Of({{"user", user}});
}

Ref<JsonMap> StandInBackend::ChangeProfile(const Call& call)
{
    const std::string uid = call.Context()->GetString("deviceUid");
    Ref<JsonMap>& profile = profiles[uid];
    if (!profile)
        profile = JsonMap::Of({{"_id", IdOf("profile", uid)}, {"deviceId", DeviceIdOf(uid)}});
    for (const char* key : {"userName", "avatar", "publicData"})
        if (call.body->Contains(key) && !call.body->Get(key).IsNone())
            profile->Set(key, call.body->Get(key));
    return JsonMap::Of({{"profile", profile->ShallowCopy()}});
}

Ref<JsonMap> StandInBackend::DeleteUser(const Call& call)
{
    const auto user = users.find(call.body->GetString("userId"));
    if (user == users.end() || !user->second.deviceUids.contains(call.Context()->GetString("deviceUid")))
        return StandInFailure(-12, "The user is not this device's");
    users.erase(user);
    return New<JsonMap>();
}

Ref<JsonMap> StandInBackend::GetSettings(const Call& call)
{
    const Ref<JsonMap> settings = UserSettings(call.Context()->GetString("userId"));
    return settings ? JsonMap::Of({{"userSettings", settings}}) : New<JsonMap>();
}

Ref<JsonMap> StandInBackend::CreateSettings(const Call& call)
{
    const std::string userId = call.Context()->GetString("userId");
    users[userId].settings = NewSettings(userId, *MapIn(*call.body, "userSettings"), 1);
    return GetSettings(call);
}

Ref<JsonMap> StandInBackend::PatchSettings(const Call& call)
{
    const Ref<JsonMap> settings = users[call.Context()->GetString("userId")].settings;
    if (!settings)
        return StandInFailure(-404, "The user has no settings");

    if (call.body->GetInt("version") != settings->GetInt("version"))
        return JsonMap::Of({{"returnCode", -8}, {"userSettings", settings}});

    const Ref<JsonMap> set = MapIn(*call.body, "set");
    for (const auto& [path, value] : *set)
    {
        const auto [map, key] = Locate(settings, path);
        map->Set(key, DeepCopyJson(value));
    }
    for (const std::string& path : MapIn(*call.body, "unset")->Keys())
    {
        const auto [map, key] = Locate(settings, path);
        map->Remove(key);
    }
    settings->Set("version", settings->GetInt("version") + 1);
    return GetSettings(call);
}

Ref<JsonMap> StandInBackend::GetFeatures(const Call& call)
{
    const auto startInSeconds = static_cast<std::int64_t>((start - DateTime::UnixEpoch()).TotalSeconds());
    return schedule.Answer(*MapIn(*call.body, "acceptedVersions"), startInSeconds, NowInSeconds());
}

std::optional<std::string> StandInBackend::FindUser(const std::string& externalId) const
{
    for (const auto& [id, user] : users)
    {
        if (user.externalId == externalId)
            return id;
    }
    return std::nullopt;
}

/// Signed, as the game signs it, over the game's name, "_" and the file name.
StandInBackend::Reply StandInBackend::KeepCrashAttachment(const LoopbackServer::Request& request)
{
    if (const std::optional<Reply> fault = UploadFault(request.path))
        return *fault;
    const std::lock_guard lock(mutex);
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

void StandInBackend::RefuseNextCrashAttachment(int status)
{
    const std::lock_guard lock(mutex);
    crashAttachmentRefusals.push_back(status);
}

} // namespace fizzmere
