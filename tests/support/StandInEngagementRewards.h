#pragma once

#include "core/json/JsonTree.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fizzmere {

/// The gifts that the stand-in backend hands out through links, by reward id. A device claims a gift once; after that
/// it is claimed for everybody.
class StandInEngagementRewards
{
public:
    struct Prize
    {
        std::string gameEnum;
        int amount = 0;
    };

    struct Reward
    {
        std::string campaignId;
        std::string network;
        std::vector<Prize> prizes;
        /// Empty while nobody has claimed it.
        std::string claimedByDeviceId;
    };

    void Add(const std::string& rewardId, Reward reward);

    /// "/game/v1/engagement-reward/get": the reward, or -404 for an id that is not in the table.
    Ref<JsonMap> Get(const JsonMap& request);
    /// "/game/v1/engagement-reward/claim": "claimed" is true for the first claim only.
    Ref<JsonMap> Claim(const JsonMap& request);

private:
    std::mutex mutex;
    std::map<std::string, Reward> rewards;
};

} // namespace fizzmere
