#pragma once

#include "ads/rules/AdContracts.h"
#include "purchases/core/PurchaseHandlers.h"

// Buying something by watching a rewarded video.

namespace fizzmere::ads {

class IRewardedVideoPresenter;

/// Paid for by watching a rewarded video of its placement.
class RewardedVideoPurchase : public purchases::Purchase
{
public:
    RewardedVideoPurchase() = default;
    RewardedVideoPurchase(std::string rewardedVideoContext, purchases::GameItemAmount reward)
        : Purchase({.items = {reward}}),
          rewardedVideoContext(std::move(rewardedVideoContext)),
          reward(std::move(reward))
    {}

    std::string PurchaseTypeName() const override { return "Ads"; }
    purchases::Cost GetCost() const override { return {.itemId = "RewardedVideo"}; }

    std::string rewardedVideoContext;
    purchases::GameItemAmount reward;
};

/// Fails at once, and asks for a video, when none can be shown; fails too when the video ends without completing.
class RewardedVideoPurchaseHandler final : public purchases::IPurchaseHandler
{
public:
    explicit RewardedVideoPurchaseHandler(Ref<IRewardedVideoPresenter> presenter) : presenter(std::move(presenter)) {}

    const Type& PurchaseType() const override;
    Routine Purchase(std::string economyChangeId, Ref<purchases::Purchase> purchase, std::string analyticsTag,
                     Ref<EnumeratorResult<purchases::CompletedPurchaseResult>> result) override;

private:
    Ref<IRewardedVideoPresenter> presenter;
};

void RegisterRewardedVideoPurchaseTypes(TypeModule& module);

} // namespace fizzmere::ads
