// How the stand-in service fails on demand: the faults queued for a path's next requests, the modes that hold for as
// long as they are set, the paths that fail every so often, and the answers given as if another player had asked.

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/json/JsonText.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/StandInBackendCommon.h"
#include "tests/support/StandInFailure.h"

namespace fizzmere {

using namespace StandInBackendCommon;

namespace {

/// The other player of the AnotherPlayer fault: far ahead of anybody a test plays, so that their state shows.
constexpr std::string_view strangerDeviceUid = "stand-in-stranger-device";
// The stranger lives in the same users map as everybody else. The fixed key is how
// AnswerAsAnotherPlayer finds the one it made before.
constexpr std::string_view strangerUserId = "user-stranger";

} // namespace

void StandInBackend::FailNext(const std::string& path, Fault fault)
{
    const std::lock_guard lock(mutex);
    // Faults and ready bodies share one queue per path, so mixed calls of FailNext and AnswerNext
    // are used up in the order in which they were made.
    faults[path].emplace_back(fault);
}

void StandInBackend::FailNext(const std::string& path, int returnCode)
{
    // The refusal is written out as JSON now, when it is queued, and not when the request comes.
    // AnswerNext takes the lock.
    AnswerNext(path, WriteJson(StandInFailure(returnCode, "Failed on demand")));
}

void StandInBackend::AnswerNext(const std::string& path, std::string body)
{
    const std::lock_guard lock(mutex);
    faults[path].emplace_back(std::move(body));
}

void StandInBackend::FailEvery(std::string pattern, int every)
{
    const std::lock_guard lock(mutex);
    // Setting a pattern again starts its count afresh. Only a positive period is ever stored,
    // which FailsNow relies on when it divides by it.
    if (every > 0)
        flakyPaths[std::move(pattern)] = {every, 0};
    else
        flakyPaths.erase(pattern);
}

// Raises the counters without taking the lock, so the caller must hold the mutex. It has to run
// once per request, as every call counts as one.
bool StandInBackend::FailsNow(std::string_view path)
{
    bool fails = false;
    for (auto& [pattern, counts] : flakyPaths)
    {
        const bool isPrefix = pattern.ends_with('*');
        const std::string_view stem = std::string_view(pattern).substr(0, pattern.size() - (isPrefix ? 1 : 0));
        // The count stands left of the ||, so a pattern that has already failed the request does
        // not keep later ones from counting it. With a period of 3, the counts 1 and 2 pass, and 3
        // and 6 fail.
        if (isPrefix ? path.starts_with(stem) : path == stem)
            fails = ++counts.second % counts.first == 0 || fails;
    }
    return fails;
}

// Takes the oldest queued fault of the path. The queue must not be empty, as front() has no
// meaning then, and the caller must hold the mutex.
StandInBackend::Reply StandInBackend::ApplyFault(const std::string& path)
{
    // A copy, because pop_front destroys the element.
    const auto fault = faults[path].front();
    faults[path].pop_front();
    if (const auto* body = std::get_if<std::string>(&fault))
        return {.body = *body};

    switch (std::get<Fault>(fault))
    {
    case Fault::Hang:
    // Both stall alike. That a withheld answer's request still takes effect is up to the caller,
    // since nothing is carried out here.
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

// The outer optional tells whether the name is known, the inner one whether it sets a mode. "none"
// gives a value that holds nothing, which SetFaultMode takes as clearing, while an unknown name
// such as "slow" gives no value at all.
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

// Takes the lock itself. As the mutex is recursive, a caller that already holds it may call this
// too.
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
        // Lengths include the star. With "*" and "/hotfix*" set, a path under /hotfix matches
        // both, and the second holds with 8 characters against 1.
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
        // The text begins like a success and breaks off three objects deep, after a key without
        // its value, so it only fails once a parser reaches the end.
        return {.body = R"({"returnCode": 0, "time": 1767225600, "userSettings": {"privateSettings": {"in": )",
                .headers = {{"Content-Type", "application/json"}}};
    case FaultMode::WrongSignature:
        return {.body = WriteJson(StandInFailure(-10, "Bad signature")),
                .headers = {{"Content-Type", "application/json"}}};
    case FaultMode::AnotherPlayer: break;
    }
    // Callers have to sort out AnotherPlayer before they come here, as UploadFault does.
    throw Error("Another player's answer depends on the request");
}

/// The answer that the path would give the stranger, with none of the checks, which the stranger's request would pass.
StandInBackend::Reply StandInBackend::AnswerAsAnotherPlayer(Call call)
{
    // Made at the first such request and kept, so whatever a handler changes in the stranger shows
    // in later answers. Users, handlers and calls are all used without a lock here, so the caller
    // must hold the mutex.
    if (!users.contains(std::string(strangerUserId)))
    {
        User& stranger = users[std::string(strangerUserId)];
        stranger = {.externalId = "stand-in-stranger",
                    .authSecret = ToHex(SecureRandomBytes(16)),
                    .deviceUids = {std::string(strangerDeviceUid)}};
        const auto levels = New<JsonMap>();
        // The keys run from "0" to "39", and "map" below names the last of them.
        for (int level = 0; level < 40; ++level)
            levels->Set(std::to_string(level), JsonMap::Of({{"stars", 3}, {"points", 9999}}));
        const auto halves = JsonMap::Of(
            {{"privateSettings",
              JsonMap::Of({{"in", JsonMap::Of({{"it", JsonMap::Of({{"Coin", 987654}, {"BoosterBomb", 99}})}})},
                           {"le", JsonMap::Of({{"map", 39}, {"levels", levels}})}})}});
        stranger.settings = NewSettings(std::string(strangerUserId), *halves, 7);
    }

    // The call was passed by value, but its body is a reference to a shared map. Both maps are
    // copied before they are changed, so the request as received keeps its own ids.
    const Ref<JsonMap> context = call.Context()->ShallowCopy();
    context->Set("deviceUid", std::string(strangerDeviceUid));
    context->Set("installId", IdOf("install", strangerDeviceUid));
    context->Set("userId", std::string(strangerUserId));
    call.body = call.body->ShallowCopy();
    call.body->Set("context", context);

    const auto handler = handlers.find(call.path);
    // The handler sees only the stranger's context. Its answer is copied because "returnCode" and
    // "time" are set on it below, which must not reach a map that the handler may keep.
    const Ref<JsonMap> answer =
        (handler == handlers.end() ? StandInFailure(-404, "Not scripted") : handler->second(call))->ShallowCopy();
    call.returnCode = answer->GetInt("returnCode");
    // The call is logged after the exchange, so Calls shows the stranger's ids and the code that
    // was answered, not the ids that the game sent.
    calls.push_back(call);
    answer->Set("returnCode", call.returnCode);
    answer->Set("time", NowInSeconds());
    Reply reply{.body = WriteJson(answer), .headers = {{"Content-Type", "application/json"}}};
    // The header must name the same install id as the context above, so both are derived from the
    // stranger's device uid.
    if (call.path == registrationPath)
        reply.headers.Add("x-velmora-install-id", IdOf("install", strangerDeviceUid));
    return reply;
}

// Nothing means that no mode is set for the path and the upload goes on to its usual handling.
std::optional<StandInBackend::Reply> StandInBackend::UploadFault(std::string_view path) const
{
    const std::optional<FaultMode> mode = FaultModeOf(path);
    if (mode == FaultMode::WrongSignature)
        return Reply{.status = 401};
    if (mode == FaultMode::AnotherPlayer)
        return Reply{.status = 403};
    // The two modes answered above must not get this far: FaultReply throws for AnotherPlayer, and
    // gives a JSON refusal instead of a status for WrongSignature.
    return mode ? std::optional(FaultReply(*mode)) : std::nullopt;
}

} // namespace fizzmere
