/*
 * Keeps a table of gifts under one lock and answers the two calls that read and claim them. A test
 * fills the table through Add; Get then describes a gift with its prizes, and Claim records the
 * first device that asks. The empty claimedByDeviceId is what marks a gift as free, and Get shows
 * the same field, so a claim is visible to later readers.
 */
#include "tests/support/StandInEngagementRewards.h"

namespace fizzmere {

namespace {

std::string RewardIdOf(const JsonMap& request)
{
    return request.GetString("rewardId");
}

std::string DeviceOf(const JsonMap& request)
{
    const Ref<JsonMap> context = request.GetMap("context");
    return context ? context->GetString("deviceUid") : "";
}

Ref<JsonMap> NotFound(const std::string& rewardId)
{
    return JsonMap::Of({{"returnCode", -404}, {"errorInfo", "No reward " + rewardId}});
}

} // namespace

// Adding an id again replaces the whole gift, including who has claimed it.
void StandInEngagementRewards::Add(const std::string& rewardId, Reward reward)
{
    const std::lock_guard lock(mutex);
    rewards.insert_or_assign(rewardId, std::move(reward));
}

Ref<JsonMap> StandInEngagementRewards::Get(const JsonMap& request)
{
    const std::string rewardId = RewardIdOf(request);
    const std::lock_guard lock(mutex);
    const auto found = rewards.find(rewardId);
    if (found == rewards.end())
        return NotFound(rewardId);
    const Reward& reward = found->second;
    const auto prizes = New<JsonList>();
    // A prize has no display name of its own, so "name" repeats the gameEnum.
    for (const Prize& prize : reward.prizes)
        prizes->Add(JsonMap::Of({{"amount", prize.amount}, {"name", prize.gameEnum}, {"gameEnum", prize.gameEnum}}));
    return JsonMap::Of({{"reward", JsonMap::Of({{"campaignId", reward.campaignId},
                                                {"rewardId", rewardId},
                                                {"network", reward.network},
                                                {"prizes", prizes},
                                                {"claimedByDeviceId", reward.claimedByDeviceId}})}});
}

Ref<JsonMap> StandInEngagementRewards::Claim(const JsonMap& request)
{
    const std::string rewardId = RewardIdOf(request);
    const std::lock_guard lock(mutex);
    const auto found = rewards.find(rewardId);
    if (found == rewards.end())
        return NotFound(rewardId);
    // The test and the write happen under the same lock, so of two devices that claim at once, one
    // gets true and the other false. A refused claim is still a normal answer, without a return
    // code.
    const bool claimed = found->second.claimedByDeviceId.empty();
    if (claimed)
        found->second.claimedByDeviceId = DeviceOf(request);
    return JsonMap::Of({{"claimed", claimed}});
}

} // namespace fizzmere
