#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "liveops/deep_links/DeepLink.h"

#include <optional>
#include <string>
#include <vector>

// The gifts that reach the player through links, as the backend describes and hands them out.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::liveops::engagement_rewards {

/// One prize of a reward: ItemId is the inventory's item, ItemType the backend's name for it.
struct GameItem
{
    std::string ItemType;
    std::string ItemId;
    int Amount = 0;
};

/// What the backend told about one reward. After a failed get only Success is set.
struct EngagementReward
{
    bool Success = false;
    bool ClaimedAlready = false;
    std::optional<std::string> Network;
    std::optional<std::vector<GameItem>> Rewards;
    std::optional<std::string> CampaignId;
};

/// How a claim ended. Only a claim that got no answer keeps its identifier pending, so that the gift is not lost.
enum class ClaimOutcome
{
    Claimed,
    Refused,
    NoAnswer,
};

struct PersistedRewardIdentifier
{
    std::string RewardIdentifier;
};

struct PersistedRewardIdentifiers
{
    std::vector<PersistedRewardIdentifier> RewardIdentifiers;
};

class IPersistedRewardIdentifiersCache : public virtual Object
{
public:
    virtual std::vector<std::string> GetAll() = 0;
    virtual void Add(const std::string& identifier) = 0;
    virtual void Remove(const std::string& identifier) = 0;
    /// Puts a pending identifier behind all others, so that it no longer stands before newer gifts.
    virtual void MoveToEnd(const std::string& identifier) = 0;
};

/// The pending identifiers, oldest first, without duplicates; every change is saved at once.
class PersistedRewardIdentifiersCache : public IPersistedRewardIdentifiersCache
{
public:
    explicit PersistedRewardIdentifiersCache(Ref<runtime::ILocalStorageObject<PersistedRewardIdentifiers>> storage);

    std::vector<std::string> GetAll() override;
    void Add(const std::string& identifier) override;
    void Remove(const std::string& identifier) override;
    void MoveToEnd(const std::string& identifier) override;

private:
    bool Exists(const std::string& identifier) const;
    void Save();

    Ref<runtime::ILocalStorageObject<PersistedRewardIdentifiers>> storage;
    PersistedRewardIdentifiers identifiers;
};

class IEngagementRewardsCloud : public virtual Object
{
public:
    virtual Routine GetReward(std::string identifier, Ref<EnumeratorResult<EngagementReward>> result) = 0;
    virtual Routine ConsumeReward(std::string identifier, Ref<EnumeratorResult<ClaimOutcome>> result) = 0;
};

class EngagementRewardsCloud : public IEngagementRewardsCloud
{
public:
    explicit EngagementRewardsCloud(Ref<cloud::IRequestFactory> requestFactory);

    Routine GetReward(std::string identifier, Ref<EnumeratorResult<EngagementReward>> result) override;
    Routine ConsumeReward(std::string identifier, Ref<EnumeratorResult<ClaimOutcome>> result) override;

private:
    Ref<cloud::IRequestFactory> requestFactory;
};

class IEngagementRewards : public virtual Object
{
public:
    virtual std::vector<std::string> GetRewardIdentifiers() = 0;
    virtual Routine GetReward(std::string identifier, Ref<EnumeratorResult<EngagementReward>> result) = 0;
    virtual Routine ConsumeReward(std::string identifier, Ref<EnumeratorResult<ClaimOutcome>> result) = 0;
};

class EngagementRewards : public IEngagementRewards
{
public:
    EngagementRewards(Ref<IPersistedRewardIdentifiersCache> cache, Ref<IEngagementRewardsCloud> cloud);

    std::vector<std::string> GetRewardIdentifiers() override;
    Routine GetReward(std::string identifier, Ref<EnumeratorResult<EngagementReward>> result) override;
    Routine ConsumeReward(std::string identifier, Ref<EnumeratorResult<ClaimOutcome>> result) override;

private:
    Ref<IPersistedRewardIdentifiersCache> cache;
    Ref<IEngagementRewardsCloud> cloud;
};

/// Keeps the last path segment of each "engagement-reward" link as a pending gift.
class EngagementRewardsDeepLinkHandler : public deep_links::IDeepLinkHandler
{
public:
    explicit EngagementRewardsDeepLinkHandler(Ref<IPersistedRewardIdentifiersCache> cache);

    std::string GetDomain() override { return "engagement-reward"; }
    void Handle(const Ref<deep_links::DeepLink>& deepLink) override;

    Event<> DeepLinkReceived;

private:
    Ref<IPersistedRewardIdentifiersCache> cache;
};

/// Builds the gifts that arrive through links, published as the IEngagementRewards.
foundation::SystemBuilder EngagementRewardsSystemBuilder();

void RegisterEngagementRewardTypes(TypeModule& module);

} // namespace fizzmere::liveops::engagement_rewards
