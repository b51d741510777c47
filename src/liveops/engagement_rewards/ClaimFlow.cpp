/*
 * Runs the claim of one pending gift as a coroutine: it shows the claim view, fetches the reward,
 * consumes it, and then gives the items or shows why there are none. Each outcome after the fetch
 * logs one event and closes the progress view before the next step is shown. The items are given
 * only after ConsumeReward has reported Claimed, so a gift that was refused or got no answer gives
 * nothing.
 */
#include "liveops/engagement_rewards/ClaimFlow.h"

#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "liveops/engagement_rewards/AnalyticsReporter.h"
#include "liveops/engagement_rewards/ViewController.h"
#include "liveops/engagement_rewards/ViewControllerFactory.h"

namespace fizzmere::liveops::engagement_rewards {

using analytics::EventAttribute;
using player_state::ItemAmount;

std::vector<ItemAmount> ItemAmountsOf(const EngagementReward& reward)
{
    std::vector<ItemAmount> items;
    // A reward without a list counts as one with no items, so the result is empty rather than an
    // error.
    for (const GameItem& item : reward.Rewards.value_or(std::vector<GameItem>()))
        items.push_back({.itemId = item.ItemId, .amount = item.Amount});
    return items;
}

ClaimFlow::ClaimFlow(Ref<IEngagementRewards> engagementRewards,
                     Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
                     Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider,
                     Ref<IViewControllerFactory> viewControllerFactory, Ref<IAnalyticsReporter> analyticsReporter)
    : engagementRewards(std::move(engagementRewards)),
      waitForProgressViewController(std::move(waitForProgressViewController)),
      rewardFlowProvider(std::move(rewardFlowProvider)),
      viewControllerFactory(std::move(viewControllerFactory)),
      analyticsReporter(std::move(analyticsReporter))
{}

Routine ClaimFlow::Run()
{
    const std::vector<std::string> identifiers = engagementRewards->GetRewardIdentifiers();
    // With nothing pending, the flow ends without a view or an event.
    if (identifiers.empty())
        co_return;
    co_yield viewControllerFactory->CreateClaimViewController()->ShowView();

    // One run handles only the first identifier; any others are left for later runs.
    const std::string identifier = identifiers.front();
    // A routine hands back no value of its own, so the answer is written into this shared object
    // and read once the co_yield has finished.
    const auto reward = New<EnumeratorResult<EngagementReward>>();
    co_yield engagementRewards->GetReward(identifier, reward);
    waitForProgressViewController->ShowView(L::Get("Claiming Reward"));

    // Checked before the other fields, because the reward's contents are used only after a
    // successful fetch.
    if (!reward->value.Success)
    {
        LogErrorEvent(identifier);
        waitForProgressViewController->CloseView();
        co_yield viewControllerFactory->CreateFailedViewController()->ShowView();
        co_return;
    }
    // The fetch already shows that the gift is gone, so ConsumeReward is not called.
    if (reward->value.ClaimedAlready)
    {
        LogEvent(identifier, reward->value, "AlreadyClaimed");
        waitForProgressViewController->CloseView();
        co_yield viewControllerFactory->CreateAlreadyClaimedViewController()->ShowView();
        co_return;
    }

    // Starts as Refused, so if no outcome is written, no items are given.
    const auto claim = New<EnumeratorResult<ClaimOutcome>>(ClaimOutcome::Refused);
    co_yield engagementRewards->ConsumeReward(identifier, claim);
    switch (claim->value)
    {
    case ClaimOutcome::Claimed:
        waitForProgressViewController->CloseView();
        // Logged before the items are given, so the event does not wait for the reward flow to
        // finish.
        LogEvent(identifier, reward->value, "Success");
        co_yield rewardFlowProvider->GiveItems(ItemAmountsOf(reward->value));
        break;
    // The fetch still showed the gift as open, but consuming it was refused. The player sees the
    // same view as for AlreadyClaimed; only the logged state tells the two apart.
    case ClaimOutcome::Refused:
        LogEvent(identifier, reward->value, "CampaignAlreadyClaimed");
        waitForProgressViewController->CloseView();
        co_yield viewControllerFactory->CreateAlreadyClaimedViewController()->ShowView();
        break;
    case ClaimOutcome::NoAnswer:
        // The gift stays pending for the next run.
        LogErrorEvent(identifier);
        waitForProgressViewController->CloseView();
        co_yield viewControllerFactory->CreateFailedViewController()->ShowView();
        break;
    }
}

void ClaimFlow::LogEvent(const std::string& identifier, const EngagementReward& reward, const std::string& state)
{
    // A missing network or campaign is sent as an empty text.
    analyticsReporter->LogRequestedEvent(ItemAmountsOf(reward), reward.Network.value_or(""), identifier,
                                         reward.CampaignId.value_or(""), state);
}

// Serves both a failed fetch and a claim without an answer. It takes no reward, so the event
// carries no items, and "Error" stands for source, campaign and state; only the identifier tells
// which gift it was.
void ClaimFlow::LogErrorEvent(const std::string& identifier)
{
    analyticsReporter->LogRequestedEvent({}, "Error", identifier, "Error", "Error");
}

void RegisterClaimFlowTypes(TypeModule& module)
{
    module.Add<EngagementRewardsRequestedEvent>("VelmoraModules.EngagementRewardsFlow.EngagementRewardsRequestedEvent")
        .Base<analytics::BasicEvent>()
        .Attributes(EventAttribute{"engagementRewardsRequested"})
        .Field("Rewards", &EngagementRewardsRequestedEvent::Rewards)
        .Field("Source", &EngagementRewardsRequestedEvent::Source)
        .Field("Id", &EngagementRewardsRequestedEvent::Id)
        .Field("CampaignId", &EngagementRewardsRequestedEvent::CampaignId)
        .Field("State", &EngagementRewardsRequestedEvent::State);
}

} // namespace fizzmere::liveops::engagement_rewards
