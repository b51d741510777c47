/*
 * Turns a purchase into a rewarded video: the handler checks that one can be shown, shows it, and
 * writes the outcome into the shared result. It also tells the purchase system which purchase type
 * it handles, and registers that type with its JSON names.
 */
#include "ads/rules/RewardedVideoPurchasing.h"

#include "ads/rules/RewardedVideoContracts.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonAttributes.h"

namespace fizzmere::ads {

const Type& RewardedVideoPurchaseHandler::PurchaseType() const
{
    return TypeOf<RewardedVideoPurchase>();
}

Routine RewardedVideoPurchaseHandler::Purchase(std::string, Ref<purchases::Purchase> purchase, std::string analyticsTag,
                                               Ref<EnumeratorResult<purchases::CompletedPurchaseResult>> result)
{
    const auto& bought = Cast<RewardedVideoPurchase>(purchase);
    // Cleared first, so the early return below leaves an empty result and not an old value.
    result->value = {};
    if (!presenter->CanShowRewardedVideo(bought->rewardedVideoContext))
    {
        presenter->RequestVideo();
        co_return;
    }

    const RewardedVideoParameters parameters(
        bought->rewardedVideoContext,
        {{.itemType = bought->reward.id.item.value_or(""), .amount = bought->reward.amount}}, analyticsTag);
    // The callback holds its own reference to the result and fills it when the show reports back;
    // the next video is requested only after this step.
    co_yield presenter->ShowRewardedVideo(parameters, [result](bool success) { result->value = {.success = success}; });
    presenter->RequestVideo();
}

void RegisterRewardedVideoPurchaseTypes(TypeModule& module)
{
    module.Add<RewardedVideoPurchase>("VelmoraModules.Ads.RewardedVideoPurchase")
        .Base<purchases::Purchase>()
        .Attributes(runtime::JsonTypeAttribute{"RewardedVideoPurchase"})
        .Json("RewardedVideoContext", &RewardedVideoPurchase::rewardedVideoContext)
        .Json("Reward", &RewardedVideoPurchase::reward);
}

} // namespace fizzmere::ads
