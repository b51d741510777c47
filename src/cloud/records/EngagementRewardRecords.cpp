/*
 * Ties the engagement reward records to their JSON keys. One pair of records looks a reward up by
 * its id and the other claims it by the same kind of id, and the two answers differ: the lookup
 * returns the whole reward, the claim a single flag.
 */
#include "cloud/records/EngagementRewardRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterEngagementRewardRecords(TypeModule& module)
{
    AddRecord<EngagementRewardGetParameters>(module, "EngagementRewardGetParameters")
        .Json("rewardId", &EngagementRewardGetParameters::rewardId);
    // Registered before the reward that holds a list of these, as inner records are throughout
    // this function.
    AddRecord<EngagementRewardPrizeDTO>(module, "EngagementRewardPrizeDTO")
        .Json("amount", &EngagementRewardPrizeDTO::amount)
        .Json("name", &EngagementRewardPrizeDTO::name)
        .Json("gameEnum", &EngagementRewardPrizeDTO::gameEnum);
    // The reward's own identifier travels as "rewardId", not "_id", matching the key used in both
    // requests.
    AddRecord<EngagementRewardDTO>(module, "EngagementRewardDTO")
        .Json("campaignId", &EngagementRewardDTO::campaignId)
        .Json("rewardId", &EngagementRewardDTO::rewardId)
        .Json("network", &EngagementRewardDTO::network)
        .Json("prizes", &EngagementRewardDTO::prizes)
        .Json("claimedByDeviceId", &EngagementRewardDTO::claimedByDeviceId)
        .Json("claimedAt", &EngagementRewardDTO::claimedAt)
        .Json("rejected", &EngagementRewardDTO::rejected)
        .Json("canClaim", &EngagementRewardDTO::canClaim);
    AddRecord<EngagementRewardGetResult>(module, "EngagementRewardGetResult")
        .Json("reward", &EngagementRewardGetResult::reward);
    // Has the same single key as the lookup request but is a type of its own, so either request
    // can gain fields without touching the other.
    AddRecord<EngagementRewardClaimParameters>(module, "EngagementRewardClaimParameters")
        .Json("rewardId", &EngagementRewardClaimParameters::rewardId);
    AddRecord<EngagementRewardClaimResult>(module, "EngagementRewardClaimResult")
        .Json("claimed", &EngagementRewardClaimResult::claimed);
}

} // namespace fizzmere::cloud
