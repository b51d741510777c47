/*
 * Keeps the identifiers of gifts that arrived through links and settles them with the backend. The
 * link handler adds an identifier to the cache, which saves it, and a caller later reads the list
 * and fetches or claims each gift through EngagementRewards. That class passes the request to
 * EngagementRewardsCloud and then updates the cache by the answer: an identifier is dropped, moved
 * back or left in place. The handler and the service must share one cache object, since each cache
 * reads the storage only when it is constructed.
 */
#include "liveops/engagement_rewards/EngagementRewards.h"

#include "cloud/api/RequestFactory.h"
#include "cloud/records/EngagementRewardRecords.h"
#include "core/types/TypeRegistry.h"
#include "liveops/engagement_rewards/EngagementRewardsConsoleCommands.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::liveops::engagement_rewards {

using namespace cloud;

namespace {

/// Picks the entry of that reward.
auto Named(const std::string& identifier)
{
    // The lambda holds the identifier by reference, so it may be used only while the caller's
    // string lives, as in the immediate searches below.
    return [&identifier](const PersistedRewardIdentifier& entry) { return entry.RewardIdentifier == identifier; };
}

} // namespace

// The list is loaded once, through the member, because the parameter of the same name has already
// been moved from. This relies on storage being declared before identifiers.
PersistedRewardIdentifiersCache::PersistedRewardIdentifiersCache(
    Ref<runtime::ILocalStorageObject<PersistedRewardIdentifiers>> storage)
    : storage(std::move(storage)), identifiers(this->storage->Load())
{}

std::vector<std::string> PersistedRewardIdentifiersCache::GetAll()
{
    std::vector<std::string> all;
    for (const PersistedRewardIdentifier& entry : identifiers.RewardIdentifiers)
        all.push_back(entry.RewardIdentifier);
    return all;
}

void PersistedRewardIdentifiersCache::Add(const std::string& identifier)
{
    // Opening the same link twice keeps the gift's first place in the order and writes nothing.
    if (Exists(identifier))
        return;
    identifiers.RewardIdentifiers.push_back({identifier});
    Save();
}

void PersistedRewardIdentifiersCache::Remove(const std::string& identifier)
{
    if (!Exists(identifier))
        return;
    std::erase_if(identifiers.RewardIdentifiers, Named(identifier));
    Save();
}

// With A, B and C pending, moving A gives B, C, A. The identifier must not refer to a string
// inside the list, as the erase would end it before it is added again.
void PersistedRewardIdentifiersCache::MoveToEnd(const std::string& identifier)
{
    if (!Exists(identifier))
        return;
    std::erase_if(identifiers.RewardIdentifiers, Named(identifier));
    identifiers.RewardIdentifiers.push_back({identifier});
    Save();
}

bool PersistedRewardIdentifiersCache::Exists(const std::string& identifier) const
{
    return std::ranges::any_of(identifiers.RewardIdentifiers, Named(identifier));
}

void PersistedRewardIdentifiersCache::Save()
{
    storage->Save(identifiers);
}

EngagementRewardsCloud::EngagementRewardsCloud(Ref<IRequestFactory> requestFactory)
    : requestFactory(std::move(requestFactory))
{}

Routine EngagementRewardsCloud::GetReward(std::string identifier, Ref<EnumeratorResult<EngagementReward>> result)
{
    // Clears whatever the caller's result held, so that a failed get cannot show an earlier
    // reward.
    result->value = EngagementReward();
    // The player who opened the gift's link waits for both of its requests, so each gives up as soon as one may.
    const auto request =
        requestFactory->CreateEngagementRewardGetRequest({.rewardId = identifier}, RequestPriority::Interactive);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    // An answer without a reward or without its prizes tells nothing that could be claimed.
    if (!response->WasSuccessful() || !response->GetResult().reward || !response->GetResult().reward->prizes)
    {
        result->value.Success = false;
        co_return;
    }
    const EngagementRewardDTO& reward = *response->GetResult().reward;
    result->value.Network = reward.network;
    // Creates the list even when the backend sends no prizes, so a successful get always has
    // Rewards set, if perhaps empty.
    result->value.Rewards.emplace();
    for (const EngagementRewardPrizeDTO& prize : *reward.prizes)
        result->value.Rewards->push_back(
            {.ItemType = prize.name.value_or(""), .ItemId = prize.gameEnum.value_or(""), .Amount = prize.amount});
    // An absent or empty device id both mean that nobody has claimed the gift yet.
    result->value.ClaimedAlready = reward.claimedByDeviceId && !reward.claimedByDeviceId->empty();
    result->value.Success = true;
    result->value.CampaignId = reward.campaignId;
}

Routine EngagementRewardsCloud::ConsumeReward(std::string identifier, Ref<EnumeratorResult<ClaimOutcome>> result)
{
    const auto request =
        requestFactory->CreateEngagementRewardClaimRequest({.rewardId = identifier}, RequestPriority::Interactive);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    if (response->WasSuccessful())
        result->value = response->GetResult().claimed ? ClaimOutcome::Claimed : ClaimOutcome::Refused;
    else
    {
        // After a lost connection or a timeout it is unknown whether the backend handled the
        // claim, so the outcome stays open. Any other error code counts as a refusal, which makes
        // EngagementRewards drop the identifier.
        const ReturnCode code = response->GetReturnCode();
        result->value = code == ReturnCode::ClientConnectionError || code == ReturnCode::TimedOut
                            ? ClaimOutcome::NoAnswer
                            : ClaimOutcome::Refused;
    }
}

EngagementRewards::EngagementRewards(Ref<IPersistedRewardIdentifiersCache> cache, Ref<IEngagementRewardsCloud> cloud)
    : cache(std::move(cache)), cloud(std::move(cloud))
{}

std::vector<std::string> EngagementRewards::GetRewardIdentifiers()
{
    return cache->GetAll();
}

Routine EngagementRewards::GetReward(std::string identifier, Ref<EnumeratorResult<EngagementReward>> result)
{
    // The cache is touched only after the answer is in. A failed get sends the gift to the back,
    // so that one bad identifier does not block the others; a gift claimed already is forgotten; a
    // claimable one keeps its place.
    co_yield cloud->GetReward(identifier, result);
    if (!result->value.Success)
        cache->MoveToEnd(identifier);
    else if (result->value.ClaimedAlready)
        cache->Remove(identifier);
}

Routine EngagementRewards::ConsumeReward(std::string identifier, Ref<EnumeratorResult<ClaimOutcome>> result)
{
    co_yield cloud->ConsumeReward(identifier, result);
    // Both a claim and a refusal are final. After NoAnswer the identifier stays where it was, so a
    // later run can try it again.
    if (result->value != ClaimOutcome::NoAnswer)
        cache->Remove(identifier);
}

EngagementRewardsDeepLinkHandler::EngagementRewardsDeepLinkHandler(Ref<IPersistedRewardIdentifiersCache> cache)
    : cache(std::move(cache))
{}

void EngagementRewardsDeepLinkHandler::Handle(const Ref<deep_links::DeepLink>& deepLink)
{
    const std::vector<std::string>& path = deepLink->GetPath();
    // A link without a usable last segment is ignored and raises no event.
    if (path.empty() || path.back().empty())
        return;
    // Added before the event is raised, so that a subscriber already finds the gift pending. A
    // repeated link adds nothing but still raises the event.
    cache->Add(path.back());
    DeepLinkReceived.Raise();
}

foundation::SystemBuilder EngagementRewardsSystemBuilder()
{
    return [](Ref<IRequestFactory> requestFactory,
              Ref<deep_links::IDeepLinkHandlersRegistry> deepLinkHandlersRegistry) {
        const auto storage =
            runtime::SignedRecord<PersistedRewardIdentifiers>("VelmoraModules.EngagementRewards", "RewardIdentifiers");
        const auto cache = New<PersistedRewardIdentifiersCache>(storage);
        // The handler gets the same cache as the service below; with a second one, new links would
        // not show up in GetRewardIdentifiers.
        deepLinkHandlersRegistry->Add(New<EngagementRewardsDeepLinkHandler>(cache));
        const auto cloud = New<EngagementRewardsCloud>(requestFactory);
        const Ref<IEngagementRewards> engagementRewards = New<EngagementRewards>(cache, cloud);
        SetupConsoleCommands(engagementRewards);
        return foundation::Publish<IEngagementRewards>(engagementRewards);
    };
}

void RegisterEngagementRewardTypes(TypeModule& module)
{
    // These keys name the fields in the record's JSON, so renaming one would no longer match the
    // data saved under the old key.
    module.Add<PersistedRewardIdentifier>("VelmoraModules.EngagementRewards.PersistedRewardIdentifier")
        .Json("rewardIdentifier", &PersistedRewardIdentifier::RewardIdentifier);
    module.Add<PersistedRewardIdentifiers>("VelmoraModules.EngagementRewards.PersistedRewardIdentifiers")
        .Json("rewardIdentifiers", &PersistedRewardIdentifiers::RewardIdentifiers);
}

} // namespace fizzmere::liveops::engagement_rewards
