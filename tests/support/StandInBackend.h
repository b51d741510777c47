#pragma once

#include "core/json/JsonTree.h"
#include "core/time/DateTime.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/StandInAbTests.h"
#include "tests/support/StandInEngagementRewards.h"
#include "tests/support/StandInIdentity.h"
#include "tests/support/StandInLeaderboards.h"
#include "tests/support/StandInObjectStore.h"
#include "tests/support/StandInRaces.h"
#include "tests/support/StandInSchedule.h"
#include "tests/support/StandInTournaments.h"
#include "tests/support/StandInUserSupport.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <variant>

using EVP_PKEY = struct evp_pkey_st;

namespace fizzmere {

/// The least of a game web service that serves the client, over HTTPS on loopback. It checks signatures, nonces and
/// install ids with code of its own. Make it before the boot: it names itself in this process's settings.
///
/// Devices, users, user settings, profiles, friends, level leaderboards, backups, the (empty) list of asset bundles,
/// the feature schedule and the classic tournament work, and support keeps one conversation per device; every other
/// path answers -404 until it is scripted. The schedule starts empty. A user's registration must prove the account: a
/// "google" one with an ID token of the identity provider (see StandInIdentity), any other type only once a test trusts
/// it, else -13. Only a device that has registered a user may move or delete that user, else -12.
class StandInBackend
{
public:
    struct Call
    {
        std::string path;
        Ref<JsonMap> body;

        /// Nothing when a fault took the place of the answer.
        std::optional<int> returnCode;

        Ref<JsonMap> Context() const;
    };

    /// Gives the members of the answer; "returnCode" is 0 unless it is among them. Runs on one of the server's threads.
    using Handler = std::function<Ref<JsonMap>(const Call&)>;

    enum class Fault
    {
        Hang,
        /// Takes effect, and its answer never comes back, as when the game closed while it was on its way.
        AnswerWithheld,
        ConnectionError,
        Http500,
        EmptyBody,
        NotJson,
    };

    /// The service's clock starts at `start`, or at this process's time when none is given.
    explicit StandInBackend(std::optional<DateTime> start = std::nullopt);
    ~StandInBackend();

    std::string Url() const { return server.Url(); }

    /// The service's own clock, which is not the device's: it runs on in real time from its start, and moves with
    /// Skip. Every answer gives it, in whole seconds, as "time".
    DateTime Now() const;
    std::int64_t NowInSeconds() const;
    void Skip(double seconds);

    /// Stops the clock where it is; Skip still moves it. For a test that compares whole settings documents, of which
    /// the live features' copy of the latest "time" is a part.
    void HoldClock();
    /// Holds the clock where it started, however long the start took.
    void HoldClockAtItsStart();

    /// Serves a path of a tool's own, beside those of the game and without any of their checks.
    void Route(std::string path, LoopbackServer::Handler handler) { server.Route(std::move(path), std::move(handler)); }

    /// Answers the path's authentic requests from now on.
    void Script(std::string path, Handler handler);
    void Script(std::string path, std::string json);

    // Each is for one request to the path, before any check and without any effect (but AnswerWithheld's). They queue
    // up.
    void FailNext(const std::string& path, Fault fault);
    void FailNext(const std::string& path, int returnCode);
    void AnswerNext(const std::string& path, std::string body);

    /// How a path answers every request for as long as it is set, after the faults queued for it.
    enum class FaultMode
    {
        Hang,
        /// 503, with no body.
        ErrorStatus,
        /// An answer whose JSON is cut off in the middle.
        MalformedJson,
        /// Refuses the request's signature (-10); a patch comes with a signature that does not hold.
        WrongSignature,
        /// Answers as if another player had asked; a patch is the one of another build.
        AnotherPlayer,
    };

    /// For one path, or with a trailing "*" for every path that begins so ("*" alone is every path); the longest
    /// pattern that matches holds. Nothing clears the mode.
    void SetFaultMode(std::string pattern, std::optional<FaultMode> mode);

    /// "hang", "error-status", "malformed-json", "wrong-signature" or "another-player"; "none" is nothing.
    static std::optional<std::optional<FaultMode>> ParseFaultMode(std::string_view name);

    /// Every device's next request is refused with -11.
    void RotateNonces();
    void WithholdInstallId(bool withhold);

    /// Everything received so far, in order; or what was sent to one path.
    std::vector<Call> Calls(std::string_view path = {}) const;
    std::vector<std::string> Paths() const;
    void ClearCalls();

    /// A copy of the user's settings document; empty when they have none.
    Ref<JsonMap> UserSettings(const std::string& userId) const;

    /// Changes the document as another device would, which raises its version. A missing one is made.
    void EditUserSettings(const std::string& userId, const std::function<void(JsonMap&)>& edit);

    /// Refuses all user-settings requests with -20 from now on, or no longer; with `from`, only once the service's
    /// clock has reached it, as when a release that the old version cannot read goes out.
    void RequireVersion(std::optional<std::string> minCompatibleVersion, std::optional<DateTime> from = std::nullopt);

    /// Ends every user's session at each multiple of the period on the service's clock, counted from its start, as
    /// when the player signed in on another device: the next request signed with an ended session is refused (-10), and
    /// the user's next registration starts a new one.
    void EndSessionsEvery(std::optional<TimeSpan> period);

    /// Revokes every refresh grant of the identity provider at each multiple of the period on the service's clock,
    /// as when the player took the game's access away in their account: a refresh after that is refused.
    void RevokeGrantsEvery(std::optional<TimeSpan> period);

    /// Answers every `every`th request to a path with 503 and no body, as a service under load does now and then. The
    /// pattern is that of SetFaultMode; `every` 0 clears it.
    void FailEvery(std::string pattern, int every);

    /// Makes the account's user if it has none, and returns their id. With a device, as if that device had registered
    /// them.
    std::string AddUser(const std::string& externalId, const std::optional<std::string>& deviceUid = std::nullopt);

    /// Registrations of this account type need no token from now on.
    void TrustAccountType(std::string accountType);

    /// Whether the backend still knows the user.
    bool HasUser(const std::string& userId) const;

    /// The secret that the user's requests are signed with, as their registration answered it.
    std::string AuthSecretOf(const std::string& userId) const;

    /// The OpenID Connect provider of the "google" accounts, at the setting GOOGLE_OPENID_URL. FailNext works on its
    /// paths too.
    StandInIdentity& Identity() { return identity; }

    /// The unpacked documents of the accepted backups, in order.
    std::vector<Ref<JsonMap>> Backups() const;

    /// The text of the latest accepted backup of the device with this uid, if any.
    std::optional<std::string> LatestBackupOf(const std::string& deviceUid) const;

    // The hot-fix patch object, which HEAD and GET reach at the settings HOTFIX_PATCH_URL and HOTFIX_PATCH_PUBLIC_KEY
    // that the backend sets. It answers 404 until a patch is served, with the bundle and a quoted ETag of its digest.

    enum class PatchFault
    {
        Http403,
        Http500,
        /// Sends the head of an answer and then nothing more.
        Hang,
    };

    /// A bundle of these files (name with extension: content), signed for the object name, by default this build's,
    /// with the key pair that this backend made at its start.
    std::string SignPatch(const std::map<std::string, std::string>& files,
                          std::optional<std::string> objectName = std::nullopt) const;

    /// Signs and serves a bundle from now on, and returns its ETag.
    std::string ServePatch(const std::map<std::string, std::string>& files);

    /// Serves these bytes as they are, signed or not.
    std::string ServePatchBundle(std::string bundle);
    void WithdrawPatch();

    /// Every patch request fails so until this is called again with none.
    void FailPatchRequests(std::optional<PatchFault> fault);

    /// Base64, as the setting has it.
    std::string PatchPublicKey() const;

    /// This build's object name and the path under which the game asks for it.
    static std::string PatchObjectName();
    static std::string PatchPath();

    /// The methods of the patch requests so far, such as "HEAD" and "GET".
    std::vector<std::string> PatchRequests() const;

    /// Adds one entry in the form that StandInSchedule describes; a bad one throws.
    void ScheduleFeature(const JsonMap& entry);

    /// Adds the schedule of a file: a JSON object whose "features" lists entries and whose "abTests" lists tests in the
    /// form that StandInAbTests describes. Other members are left to whoever reads them. A file that cannot be read or
    /// served throws an error that names it. "{server}" in the file stands for this service's address, which also
    /// serves the special offers' pictures.
    void LoadSchedule(const std::filesystem::path& file);

    /// The gifts that links name.
    StandInEngagementRewards& EngagementRewards() { return engagementRewards; }

    /// The support team: the conversations, and what players wrote to it.
    StandInUserSupport& UserSupport() { return userSupport; }

    /// Where support pictures are uploaded to, under this service's address.
    StandInObjectStore& ObjectStore() { return objectStore; }

    /// The users' bests on the levels, beside those of the stand-in friends that "get-friends" names.
    StandInLeaderboards& Leaderboards() { return leaderboards; }

    /// The classic tournament, on this clock.
    StandInTournaments& Tournaments() { return tournaments; }

    /// The level dash's groups, on this clock, for the instances of the schedule.
    StandInRaces& LevelDashes() { return levelDashes; }

    /// The star tournament's groups, on this clock, for the instances of the schedule.
    StandInRaces& StarTournaments() { return starTournaments; }

    /// The backend's id of the device that has this uid, as its registration answered it.
    static std::string DeviceIdOf(std::string_view deviceUid);

    /// Assigns a client A/B test, in the form that StandInAbTests describes, to every device; a bad one throws.
    void AssignAbTest(const JsonMap& test);

    /// The bodies of the crash attachments whose signature held, in order.
    std::vector<Ref<JsonMap>> CrashAttachments() const;

    /// The status of the answer to the next crash attachment, before any check. They queue up.
    void RefuseNextCrashAttachment(int status);

private:
    struct User
    {
        std::string externalId;
        std::string authSecret;
        Ref<JsonMap> settings;

        /// The period of EndSessionsEvery in which the user's session began, and the secret of the one that it ended.
        std::int64_t sessionPeriod = 0;
        std::optional<std::string> endedSecret;

        /// The devices that have registered the user.
        std::set<std::string> deviceUids;
    };

    using Reply = LoopbackServer::Reply;

    Reply Serve(const LoopbackServer::Request& request);
    Reply ApplyFault(const std::string& path);
    std::optional<FaultMode> FaultModeOf(std::string_view path) const;
    bool FailsNow(std::string_view path);
    /// The number of the period that the service's clock is in, counted from its start; 0 without one.
    std::int64_t PeriodNow(const std::optional<TimeSpan>& period) const;
    std::int64_t SessionPeriodNow() const { return PeriodNow(sessionLength); }
    bool HasSessionEnded(const Call& call);

    /// The answer of a set fault mode, unless the mode is AnotherPlayer, which the caller answers.
    static Reply FaultReply(FaultMode mode);
    Reply AnswerAsAnotherPlayer(Call call);

    /// For the crash uploads: a wrong signature is 401, another player's upload 403.
    std::optional<Reply> UploadFault(std::string_view path) const;
    std::string FaultyPatch(FaultMode mode, const std::string& bundle) const;
    Ref<JsonMap> Answer(const Call& call, const LoopbackServer::Request& request);
    /// With `userSecret`, as if the user's requests were signed with it.
    bool IsWellSigned(const Call& call, const LoopbackServer::Request& request,
                      const std::string* userSecret = nullptr) const;
    /// Signed with the secret of the user's session that ended last.
    bool IsSignedInAnEndedSession(const Call& call, const LoopbackServer::Request& request) const;
    Ref<JsonMap> SaveBackup(const LoopbackServer::Request& request);
    Reply ServePatchObject(const LoopbackServer::Request& request);
    Reply KeepCrashAttachment(const LoopbackServer::Request& request);
    Reply KeepCrashReport(const LoopbackServer::Request& request);

    Ref<JsonMap> RegisterUser(const Call& call);
    Ref<JsonMap> DeleteUser(const Call& call);
    /// Creates or updates the device's profile: its name, avatar and public data, as far as the call holds them.
    Ref<JsonMap> ChangeProfile(const Call& call);
    bool ProvesAccount(const JsonMap& info) const;
    Reply ServeIdentity(const LoopbackServer::Request& request);
    Ref<JsonMap> GetSettings(const Call& call);
    Ref<JsonMap> CreateSettings(const Call& call);
    Ref<JsonMap> PatchSettings(const Call& call);
    Ref<JsonMap> GetFeatures(const Call& call);
    void ScriptTournaments();
    void ScriptUserSupport();

    /// The device and user that the call's context names, as the races and tournaments take them.
    static StandInCaller CallerOf(const Call& call);
    /// The backend's start and its time now, for one answer of a race or tournament.
    StandInClock AnswerClock() const;

    /// Serves one kind of race at its four paths: join, status, submit and reward.
    void ScriptRace(StandInRaces& races, const std::array<std::string, 4>& paths);
    std::optional<std::string> FindUser(const std::string& externalId) const;

    const std::string gameSecret;
    const std::string backupSecret;
    const std::string appSignature;

    mutable std::recursive_mutex mutex;
    std::map<std::string, Handler> handlers;
    std::map<std::string, std::deque<std::variant<Fault, std::string>>> faults;
    std::map<std::string, FaultMode, std::less<>> faultModes;
    std::vector<Call> calls;
    std::map<std::string, User> users;
    std::vector<Ref<JsonMap>> backups;
    StandInSchedule schedule;
    StandInAbTests abTests;
    StandInEngagementRewards engagementRewards;
    StandInUserSupport userSupport{[this] { return Url(); }, [this] { return Now(); }};
    StandInObjectStore objectStore;
    StandInLeaderboards leaderboards;
    StandInTournaments tournaments;
    StandInRaces levelDashes{StandInRaces::LevelDash(), [this](const std::string& id, std::int64_t from) {
                                 const std::lock_guard lock(mutex);
                                 return schedule.EndOf(id, from);
                             }};
    StandInRaces starTournaments{StandInRaces::StarTournament(), [this](const std::string& id, std::int64_t from) {
                                     const std::lock_guard lock(mutex);
                                     return schedule.EndOf(id, from);
                                 }};
    std::set<std::string> trustedAccountTypes;
    std::vector<Ref<JsonMap>> crashAttachments;
    std::vector<std::string> crashReports;
    std::deque<int> crashAttachmentRefusals;
    std::optional<std::string> minCompatibleVersion;
    std::optional<DateTime> versionRequiredFrom;
    std::optional<TimeSpan> sessionLength;
    std::optional<TimeSpan> grantLength;
    std::int64_t grantsRevokedInPeriod = 0;
    /// By pattern: every how many requests fail, and how many have come.
    std::map<std::string, std::pair<int, int>, std::less<>> flakyPaths;
    /// By device uid, the profile that it made.
    std::map<std::string, Ref<JsonMap>> profiles;
    /// By device uid, the text of the latest backup that it uploaded.
    std::map<std::string, std::string> latestBackups;
    int nonceNumber = 1;

    /// Ids are never given twice, also after a user was deleted.
    int userNumber = 0;
    bool withholdsInstallId = false;
    const DateTime start;
    const std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    TimeSpan skipped;
    std::optional<DateTime> heldAt;
    std::shared_ptr<EVP_PKEY> patchKey;
    std::optional<std::string> patchBundle;
    std::optional<PatchFault> patchFault;
    std::vector<std::string> patchRequests;
    std::atomic<bool> isStopping = false;
    StandInIdentity identity{[this] { return Now(); }};

    // Last, so that it stops before the rest goes.
    LoopbackServer server;
};

} // namespace fizzmere
