#pragma once

#include "core/object/Ref.h"

#include <string>

// Makes the views of a gift's claim from the game's templates: the claim, the gift already claimed, and the failure.

namespace fizzmere::liveops::engagement_rewards {

class IEngagementRewardView;

class IAssetModelResources : public virtual Object
{
public:
    virtual Ref<IEngagementRewardView> CreateEngagementRewardsClaimView() = 0;
    virtual Ref<IEngagementRewardView> CreateEngagementRewardsAlreadyClaimedView() = 0;
    virtual Ref<IEngagementRewardView> CreateEngagementRewardsFailedView() = 0;
};

/// A new instance of the view template each time; empty when the game ships no such template.
class AssetModelResources : public IAssetModelResources
{
public:
    Ref<IEngagementRewardView> CreateEngagementRewardsClaimView() override;
    Ref<IEngagementRewardView> CreateEngagementRewardsAlreadyClaimedView() override;
    Ref<IEngagementRewardView> CreateEngagementRewardsFailedView() override;

    static Ref<IEngagementRewardView> Create(const std::string& templateName);
};

} // namespace fizzmere::liveops::engagement_rewards
