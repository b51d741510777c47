/*
 * Declares the records for looking up a reward and for claiming it, with a reward holding its list
 * of prizes and its claim state.
 */
#pragma once

#include "cloud/records/Record.h"

// Rewards that arrive through links.

namespace fizzmere::cloud {

struct EngagementRewardGetParameters
{
    std::optional<std::string> rewardId;
};

struct EngagementRewardPrizeDTO
{
    // Stays 0 when no amount is given.
    int amount = 0;
    std::optional<std::string> name;
    std::optional<std::string> gameEnum;
};

struct EngagementRewardDTO
{
    std::optional<std::string> campaignId;
    std::optional<std::string> rewardId;
    std::optional<std::string> network;
    std::optional<std::vector<EngagementRewardPrizeDTO>> prizes;
    std::optional<std::string> claimedByDeviceId;
    std::optional<std::string> claimedAt;
    // An optional bool has three states; test has_value() first, since a present false also makes
    // the optional itself convert to true.
    std::optional<bool> rejected;
    std::optional<bool> canClaim;
};

struct EngagementRewardGetResult
{
    std::optional<EngagementRewardDTO> reward;
};

struct EngagementRewardClaimParameters
{
    std::optional<std::string> rewardId;
};

struct EngagementRewardClaimResult
{
    // Starts as false, so an answer that never sets it does not read as a successful claim.
    bool claimed = false;
};

void RegisterEngagementRewardRecords(TypeModule& module);

} // namespace fizzmere::cloud
