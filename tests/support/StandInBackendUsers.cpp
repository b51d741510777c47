// The stand-in service's users and their devices: the registration and its proof of the account, the moves and
// deletions that only the user's devices may make, the sessions that end, the signatures of requests, the identity
// provider's paths and the devices' profiles.

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/text/Text.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/StandInBackendCommon.h"
#include "tests/support/StandInFailure.h"

#include <fmt/format.h>

namespace fizzmere {

using namespace StandInBackendCommon;

// No period, or one of zero or less, turns the ending of sessions off. The users are moved to the
// period that is current now, so the call itself ends no session; that happens when a later period
// begins.
void StandInBackend::EndSessionsEvery(std::optional<TimeSpan> period)
{
    const std::lock_guard lock(mutex);
    sessionLength = period && period->TotalSeconds() > 0 ? period : std::nullopt;
    for (auto& [id, user] : users)
        user.sessionPeriod = SessionPeriodNow();
}

void StandInBackend::RevokeGrantsEvery(std::optional<TimeSpan> period)
{
    const std::lock_guard lock(mutex);
    grantLength = period && period->TotalSeconds() > 0 ? period : std::nullopt;
    // Taking the current period as already handled keeps ServeIdentity from revoking grants before
    // the next one begins.
    grantsRevokedInPeriod = PeriodNow(grantLength);
}

// Sessions end lazily, when a user's call arrives in a later period than the one stored. The user
// then gets a new secret and the current period, so the answer is true once, even if several
// periods have passed. Calls outside the "User" mode and calls of unknown users do not end
// anything.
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

// A known external id keeps its user, with the same id and secret, and only gains the device. The
// argument of value_or is worked out in either case, so the number also advances then: adding A, A
// and B gives user-1, user-1 and user-3. Ids stay unique but may have gaps.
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

// Tells a device that still signs with the secret from before the session ended from one whose
// signature is simply wrong. One old secret is remembered, so after two ends the first secret is
// no longer recognised.
bool StandInBackend::IsSignedInAnEndedSession(const Call& call, const LoopbackServer::Request& request) const
{
    if (ModeOf(call.path) != "User")
        return false;
    const auto user = users.find(call.Context()->GetString("userId"));
    return user != users.end() && user->second.endedSecret && IsWellSigned(call, request, &*user->second.endedSecret);
}

// Checks two signatures: the one in the context, an MD5 over the app's signature, the device uid
// and "cnonce" in lower case, and the one in the header, an HMAC over the path followed directly
// by the body. A given userSecret takes the place of the stored one.
bool StandInBackend::IsWellSigned(const Call& call, const LoopbackServer::Request& request,
                                  const std::string* userSecret) const
{
    const Ref<JsonMap> context = call.Context();
    const std::string uid = context->GetString("deviceUid");
    if (context->GetString("signature") !=
        ToHex(Md5(ToLower(fmt::format("{}{}{}", appSignature, uid, call.body->GetInt("cnonce"))))))
        return false;

    // The device uid is the secret for calls outside the "User" mode, where no user's secret
    // applies.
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

    // Both secrets are cut in half and interleaved around the nonce: "abcd" and "WXYZ" with the
    // nonce "7" give "abWX7cdYZ". With an odd length the second half is the longer one.
    const std::size_t half = secret.size() / 2;
    const std::size_t gameHalf = gameSecret.size() / 2;
    const std::string key = secret.substr(0, half) + gameSecret.substr(0, gameHalf) +
                            call.body->GetString("nonceValue") + secret.substr(half) + gameSecret.substr(gameHalf);
    return request.headers.Find("x-cloud-signature") == ToHex(HmacSha256(key, request.path + request.body));
}

// ProvesAccount accepts a type from this set without looking at a token. Adding "google" changes
// nothing, since that type is tested first.
void StandInBackend::TrustAccountType(std::string accountType)
{
    const std::lock_guard lock(mutex);
    trustedAccountTypes.insert(std::move(accountType));
}

// The secret changes when HasSessionEnded ends a session, so a value read earlier may be out of
// date. An unknown user makes at() throw.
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
        // Queued faults come first and return at once, so a revocation that is due waits for the
        // next request that finds the queue empty.
        if (!faults[request.path].empty())
            return ApplyFault(request.path);
        // With 100 stored, a request in period 101 revokes and stores 101. One that comes only in
        // period 103 also revokes just once.
        if (const std::int64_t period = PeriodNow(grantLength); period > grantsRevokedInPeriod)
            std::tie(revokes, grantsRevokedInPeriod) = std::pair(true, period);
    }
    // Outside the lock: the provider's own lock is taken before this one when it reads the clock.
    if (revokes)
        identity.Revoke();
    const std::optional<FaultMode> mode = FaultModeOf(request.path);
    // The two forgeries still go through the provider, which does its real work before the answer
    // is altered. The other modes answer without reaching it.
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

// The proof of the account comes first, then a move, then the registration itself. A
// "migrateFromExternalId" that matches no user is passed over, and the call goes on as a plain
// registration.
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
        // If nobody has the new account, value_or yields the moving user and the test passes, as
        // it does when that user already has it. Only an account held by a different user is
        // refused.
        if (FindUser(externalId).value_or(*moving) != *moving)
            return StandInFailure(-21, "The account belongs to another user");
        users[*moving].externalId = externalId;
    }

    // After a move this finds the moved user by the new external id, so the user's id, secret and
    // settings stay the same.
    const std::string id = AddUser(externalId, uid);
    // The new session counts from now. The secret in the answer is the current one, so a device
    // whose session ended gets the replacement by registering again.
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
    // This is a reference into the table, so the profile made below is stored as well.
    Ref<JsonMap>& profile = profiles[uid];
    if (!profile)
        profile = JsonMap::Of({{"_id", IdOf("profile", uid)}, {"deviceId", DeviceIdOf(uid)}});
    // A key that is absent or null leaves the old value in place, so a profile's field cannot be
    // cleared with null.
    for (const char* key : {"userName", "avatar", "publicData"})
        if (call.body->Contains(key) && !call.body->Get(key).IsNone())
            profile->Set(key, call.body->Get(key));
    // The copy keeps later changes of the profile's fields out of an answer that was already
    // given.
    return JsonMap::Of({{"profile", profile->ShallowCopy()}});
}

// The user to delete is named in the body, and the calling device in the context. An unknown user
// and one that lacks this device get the same refusal. The settings go with the user, but profiles
// and backups are stored apart and stay.
Ref<JsonMap> StandInBackend::DeleteUser(const Call& call)
{
    const auto user = users.find(call.body->GetString("userId"));
    if (user == users.end() || !user->second.deviceUids.contains(call.Context()->GetString("deviceUid")))
        return StandInFailure(-12, "The user is not this device's");
    users.erase(user);
    return New<JsonMap>();
}

// Takes no lock itself, so AddUser can call it while holding one.
std::optional<std::string> StandInBackend::FindUser(const std::string& externalId) const
{
    for (const auto& [id, user] : users)
    {
        if (user.externalId == externalId)
            return id;
    }
    return std::nullopt;
}

} // namespace fizzmere
