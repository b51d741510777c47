/*
 * Sends the level dash's requests and turns the answers into the game's own entries and users.
 * Each public call only packs its parameters and callbacks into lambdas and hands them to one
 * shared routine, which checks the in-flight flag and the device, builds the request, waits for it
 * and reports either a failure code or the result. The flags are separate, so calls of different
 * kinds can overlap while a repeated one is turned away.
 */
#include "events/level_dash/LevelDashCloud.h"

#include "accounts/account/IAccount.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/LevelDashRecords.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::events {

using namespace cloud;

namespace {

// Holds the converted data for the length of a callback, which receives references into it; a
// receiver that wants to keep the data must copy it.
struct Converted
{
    std::optional<LevelDashEntry> entry;
    std::vector<LevelDashEntry> entries;
    std::vector<accounts::CloudUser> users;
};

Converted Convert(const LevelDashResult& result)
{
    Converted converted{.entry = LevelDashEntry::From(result.entry)};
    // Without competitors both lists stay empty, which a callback can't tell apart from
    // competitors with empty lists.
    if (result.competitors)
    {
        converted.entries = LevelDashCloud::ConvertEntries(result.competitors->entries);
        converted.users = LevelDashCloud::ConvertCloudUsers(result.competitors->users);
    }
    return converted;
}

// Reports success, which is the empty error. An absent feature id arrives as an empty string.
void Answer(const LevelDashResult& result, const LevelDashCloud::LevelDashUpdateResultDelegate& callback)
{
    const Converted converted = Convert(result);
    callback(std::nullopt, result.featureId.value_or(""), converted.entry, converted.entries, converted.users);
}

} // namespace

LevelDashCloud::LevelDashCloud(Ref<accounts::IAccount> account, Ref<IRequestFactory> requestFactory)
    : account(std::move(account)), requestFactory(std::move(requestFactory))
{}

bool LevelDashCloud::HasValidDevice() const
{
    return account->HasValidCloudDevice();
}

std::vector<LevelDashEntry> LevelDashCloud::ConvertEntries(const std::optional<std::vector<LevelDashEntryDTO>>& list)
{
    std::vector<LevelDashEntry> entries;
    // An absent list is read as an empty one. From returns nothing only for an absent entry, and
    // each dto here is present, so the dereference always finds a value.
    for (const LevelDashEntryDTO& dto : list.value_or(std::vector<LevelDashEntryDTO>()))
        entries.push_back(*LevelDashEntry::From(dto));
    return entries;
}

std::vector<accounts::CloudUser> LevelDashCloud::ConvertCloudUsers(const std::optional<std::vector<CloudUserDTO>>& list)
{
    std::vector<accounts::CloudUser> users;
    for (const CloudUserDTO& dto : list.value_or(std::vector<CloudUserDTO>()))
    {
        accounts::CloudUser user = accounts::CloudUser::From(dto);
        user.accountType.clear();
        user.authSecret.clear();
        users.push_back(std::move(user));
    }
    return users;
}

// The parameters are taken by value because the routine outlives the call that made it. The
// request is built only after both checks, so a missing device costs no request.
Routine LevelDashCloud::Send(bool LevelDashCloud::* inFlight, std::function<Ref<LevelDashRequest>()> makeRequest,
                             std::function<void(ReturnCode code)> failed,
                             std::function<void(const LevelDashResult& result)> answered)
{
    if (this->*inFlight)
        co_return;
    // Registered after the check, so a routine turned away does not clear the flag of the one in
    // flight. The flag falls on every later exit but still stands during the callbacks, so a call
    // of the same kind that runs inside one ends at once.
    co_yield Fiber::OnExit{[this, inFlight] { this->*inFlight = false; }};
    this->*inFlight = true;
    if (!HasValidDevice())
    {
        failed(ReturnCode::MissingDeviceInContext);
        co_return;
    }

    const Ref<LevelDashRequest> request = makeRequest();
    co_yield request->Execute();
    const auto response = request->GetResponse();
    // Exactly one of failed and answered runs from here on.
    if (!response->WasSuccessful())
    {
        failed(response->GetReturnCode());
        co_return;
    }
    answered(response->GetResult());
}

Routine LevelDashCloud::SendJoinRequest(std::string featureId, int level, LevelDashUpdateResultDelegate callback)
{
    // This method is not a coroutine itself and returns before the request is made, so the lambdas
    // capture copies; references to its parameters would dangle.
    return Send(
        &LevelDashCloud::hasSentJoinRequest,
        [this, featureId, level] {
            LevelDashJoinParameters body;
            body.featureId = featureId;
            body.level = level;
            return requestFactory->CreateLevelDashJoinRequest(body, RequestPriority::Default);
        },
        [callback](ReturnCode code) { callback(code, "", std::nullopt, {}, {}); },
        [callback](const LevelDashResult& result) { Answer(result, callback); });
}

Routine LevelDashCloud::SendGetStatusRequest(std::string featureId, LevelDashUpdateResultDelegate callback)
{
    return Send(
        &LevelDashCloud::hasSentStatusRequest,
        [this, featureId] {
            LevelDashStatusParameters body;
            body.featureId = featureId;
            return requestFactory->CreateLevelDashStatusRequest(body, RequestPriority::Interactive);
        },
        [callback](ReturnCode code) { callback(code, "", std::nullopt, {}, {}); },
        [callback](const LevelDashResult& result) { Answer(result, callback); });
}

Routine LevelDashCloud::SendSubmitScore(std::string featureId, int level, LevelDashSubmitScoreResultDelegate callback)
{
    return Send(
        &LevelDashCloud::hasSentSubmitScoreRequest,
        [this, featureId, level] {
            LevelDashSubmitParameters body;
            body.featureId = featureId;
            body.levelId = level;
            return requestFactory->CreateLevelDashSubmitScoreRequest(body, RequestPriority::Interactive);
        },
        [callback](ReturnCode code) { callback(code, ""); },
        [callback](const LevelDashResult& result) { callback(std::nullopt, result.featureId.value_or("")); });
}

Routine LevelDashCloud::SendGetRewardStatusRequest(std::string featureId,
                                                   LevelDashGetRewardStatusResultDelgate callback)
{
    return Send(
        &LevelDashCloud::hasSentRewardStatusRequest,
        [this, featureId] {
            LevelDashStatusParameters body;
            body.featureId = featureId;
            return requestFactory->CreateLevelDashRewardStatusRequest(body, RequestPriority::Interactive);
        },
        [callback](ReturnCode code) { callback(code, LevelDashRewardStatus::Unknown, {}, {}); },
        [callback](const LevelDashResult& result) {
            // The player's own entry is converted too but not passed on, as this callback has no
            // parameter for it.
            const Converted converted = Convert(result);
            callback(std::nullopt, static_cast<LevelDashRewardStatus>(result.rewardStatus), converted.entries,
                     converted.users);
        });
}

} // namespace fizzmere::events
