#include "events/level_dash/LevelDashCloud.h"

#include "accounts/account/IAccount.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/LevelDashRecords.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::events {

using namespace cloud;

namespace {

struct Converted
{
    std::optional<LevelDashEntry> entry;
    std::vector<LevelDashEntry> entries;
    std::vector<accounts::CloudUser> users;
};

Converted Convert(const LevelDashResult& result)
{
    Converted converted{.entry = LevelDashEntry::From(result.entry)};
    if (result.competitors)
    {
        converted.entries = LevelDashCloud::ConvertEntries(result.competitors->entries);
        converted.users = LevelDashCloud::ConvertCloudUsers(result.competitors->users);
    }
    return converted;
}

} // namespace

LevelDashCloud::LevelDashCloud(Ref<accounts::IAccount> account, Ref<IRequestFactory> requestFactory)
    : account(std::move(account)), requestFactory(std::move(requestFactory))
{}

bool LevelDashCloud::HasValidDevice() const
{
    return account->HasValidCloudDevice();
}

bool LevelDashCloud::HasValidUser() const
{
    return account->HasValidCloudUser();
}

std::optional<accounts::CloudUser> LevelDashCloud::CachedMe() const
{
    return account->GetCloudUser();
}

std::vector<LevelDashEntry> LevelDashCloud::ConvertEntries(const std::optional<std::vector<LevelDashEntryDTO>>& list)
{
    std::vector<LevelDashEntry> entries;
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

Routine LevelDashCloud::SendJoinRequest(std::string featureId, int level, LevelDashUpdateResultDelegate callback)
{
    if (hasSentJoinRequest)
        co_return;
    co_yield Fiber::OnExit{[this] { hasSentJoinRequest = false; }};
    hasSentJoinRequest = true;
    if (!HasValidDevice())
    {
        callback(ReturnCode::MissingDeviceInContext, "", std::nullopt, {}, {});
        co_return;
    }

    LevelDashJoinParameters body;
    body.featureId = featureId;
    body.level = level;
    const auto request = requestFactory->CreateLevelDashJoinRequest(body, RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (!response->WasSuccessful())
    {
        callback(response->GetReturnCode(), "", std::nullopt, {}, {});
        co_return;
    }
    const Converted converted = Convert(response->GetResult());
    callback(std::nullopt, response->GetResult().featureId.value_or(""), converted.entry, converted.entries,
             converted.users);
}

Routine LevelDashCloud::SendGetStatusRequest(std::string featureId, LevelDashUpdateResultDelegate callback)
{
    if (hasSentStatusRequest)
        co_return;
    co_yield Fiber::OnExit{[this] { hasSentStatusRequest = false; }};
    hasSentStatusRequest = true;
    if (!HasValidDevice())
    {
        callback(ReturnCode::MissingDeviceInContext, "", std::nullopt, {}, {});
        co_return;
    }

    LevelDashStatusParameters body;
    body.featureId = featureId;
    const auto request = requestFactory->CreateLevelDashStatusRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (!response->WasSuccessful())
    {
        callback(response->GetReturnCode(), "", std::nullopt, {}, {});
        co_return;
    }
    const Converted converted = Convert(response->GetResult());
    callback(std::nullopt, response->GetResult().featureId.value_or(""), converted.entry, converted.entries,
             converted.users);
}

Routine LevelDashCloud::SendSubmitScore(std::string featureId, int level, LevelDashSubmitScoreResultDelegate callback)
{
    if (hasSentSubmitScoreRequest)
        co_return;
    co_yield Fiber::OnExit{[this] { hasSentSubmitScoreRequest = false; }};
    hasSentSubmitScoreRequest = true;
    if (!HasValidDevice())
    {
        callback(ReturnCode::MissingDeviceInContext, "");
        co_return;
    }

    LevelDashSubmitParameters body;
    body.featureId = featureId;
    body.levelId = level;
    const auto request = requestFactory->CreateLevelDashSubmitScoreRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (!response->WasSuccessful())
    {
        callback(response->GetReturnCode(), "");
        co_return;
    }
    callback(std::nullopt, response->GetResult().featureId.value_or(""));
}

Routine LevelDashCloud::SendGetRewardStatusRequest(std::string featureId,
                                                   LevelDashGetRewardStatusResultDelgate callback)
{
    if (hasSentRewardStatusRequest)
        co_return;
    co_yield Fiber::OnExit{[this] { hasSentRewardStatusRequest = false; }};
    hasSentRewardStatusRequest = true;
    if (!HasValidDevice())
    {
        callback(ReturnCode::MissingDeviceInContext, LevelDashRewardStatus::Unknown, {}, {});
        co_return;
    }

    LevelDashStatusParameters body;
    body.featureId = featureId;
    const auto request = requestFactory->CreateLevelDashRewardStatusRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (!response->WasSuccessful())
    {
        callback(response->GetReturnCode(), LevelDashRewardStatus::Unknown, {}, {});
        co_return;
    }
    const Converted converted = Convert(response->GetResult());
    callback(std::nullopt, static_cast<LevelDashRewardStatus>(response->GetResult().rewardStatus), converted.entries,
             converted.users);
}

} // namespace fizzmere::events
