/*
 * Builds a video request from typed rewards, encoding the list to JSON text at construction, so
 * later changes to the caller's list don't affect the request.
 */
#include "ads/rules/RewardedVideoContracts.h"

#include "runtime/json/JsonSerializer.h"

namespace fizzmere::ads {

RewardedVideoParameters::RewardedVideoParameters(AdGroupContext adGroupContext,
                                                 const std::vector<RewardedVideoReward>& rewards,
                                                 std::optional<std::string> context)
    : adGroupContext(std::move(adGroupContext)),
      rewards(runtime::JsonSerializer::Encode(rewards)),
      context(std::move(context))
{}

} // namespace fizzmere::ads
