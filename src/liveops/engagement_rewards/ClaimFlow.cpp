#include "liveops/engagement_rewards/ClaimFlow.h"

#include "analytics/client/IAnalytics.h"
#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "runtime/assets/TypeQuery.h"
#include "runtime/logging/Log.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::liveops::engagement_rewards {

using analytics::EventAttribute;
using player_state::ItemAmount;

namespace {

inline constexpr runtime::Category FlowLogCategory{"EngagementRewardsFlow"};

} // namespace

ViewController::ViewController(Ref<ui::IViewPresentation> viewPresentation, Ref<IEngagementRewardView> view)
    : viewPresentation(std::move(viewPresentation)), view(std::move(view))
{}

Routine ViewController::ShowView()
{
    // A view the game does not ship cannot be shown; the flow goes on without it.
    if (!view)
        co_return;
    viewPresentation->ShowView(view->View());
    while (!view->IsReadyToClose())
        co_yield NextFrame;
    viewPresentation->CloseAndDestroyView(view->View());
}

Ref<IEngagementRewardView> AssetModelResources::Create(const std::string& templateName)
{
    const Ref<SceneObject> loaded = Resources::Load<SceneObject>("Views/" + templateName);
    if (!loaded)
    {
        runtime::Log::Error(FlowLogCategory, "No view template " + templateName);
        return nullptr;
    }
    return runtime::TypeQuery::FindImplementationOfTypeOnAsset<IEngagementRewardView>(Instantiate(loaded)).Lock();
}

Ref<IEngagementRewardView> AssetModelResources::CreateEngagementRewardsClaimView()
{
    return Create("EngagementRewardsClaimView");
}

Ref<IEngagementRewardView> AssetModelResources::CreateEngagementRewardsAlreadyClaimedView()
{
    return Create("EngagementRewardsAlreadyClaimedView");
}

Ref<IEngagementRewardView> AssetModelResources::CreateEngagementRewardsFailedView()
{
    return Create("EngagementRewardsFailedView");
}

ViewControllerFactory::ViewControllerFactory(Ref<IAssetModelResources> resources,
                                             Ref<ui::IViewPresentation> viewPresentation)
    : resources(std::move(resources)), viewPresentation(std::move(viewPresentation))
{}

Ref<IViewController> ViewControllerFactory::CreateClaimViewController()
{
    return New<ViewController>(viewPresentation, resources->CreateEngagementRewardsClaimView());
}

Ref<IViewController> ViewControllerFactory::CreateAlreadyClaimedViewController()
{
    return New<ViewController>(viewPresentation, resources->CreateEngagementRewardsAlreadyClaimedView());
}

Ref<IViewController> ViewControllerFactory::CreateFailedViewController()
{
    return New<ViewController>(viewPresentation, resources->CreateEngagementRewardsFailedView());
}

std::string RewardsText(const std::vector<ItemAmount>& rewards)
{
    std::string text;
    for (const ItemAmount& item : rewards)
        text += (text.empty() ? "" : ",") + std::to_string(item.amount) + "x" + item.itemId;
    return text;
}

std::vector<ItemAmount> ItemAmountsOf(const EngagementReward& reward)
{
    std::vector<ItemAmount> items;
    for (const GameItem& item : reward.Rewards.value_or(std::vector<GameItem>()))
        items.push_back({.itemId = item.ItemId, .amount = item.Amount});
    return items;
}

AnalyticsReporter::AnalyticsReporter(Ref<analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}

void AnalyticsReporter::LogRequestedEvent(const std::vector<ItemAmount>& rewards, const std::string& source,
                                          const std::string& id, const std::string& campaignId,
                                          const std::string& state)
{
    EngagementRewardsRequestedEvent event;
    event.Rewards = RewardsText(rewards);
    event.Source = source;
    event.Id = id;
    event.CampaignId = campaignId;
    event.State = state;
    analytics->LogEvent(event);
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
    if (identifiers.empty())
        co_return;
    co_yield viewControllerFactory->CreateClaimViewController()->ShowView();

    const std::string identifier = identifiers.front();
    const auto reward = New<EnumeratorResult<EngagementReward>>();
    co_yield engagementRewards->GetReward(identifier, reward);
    waitForProgressViewController->ShowView(L::Get("Claiming Reward"));

    if (!reward->value.Success)
    {
        LogErrorEvent(identifier);
        waitForProgressViewController->CloseView();
        co_yield viewControllerFactory->CreateFailedViewController()->ShowView();
        co_return;
    }
    if (reward->value.ClaimedAlready)
    {
        LogEvent(identifier, reward->value, "AlreadyClaimed");
        waitForProgressViewController->CloseView();
        co_yield viewControllerFactory->CreateAlreadyClaimedViewController()->ShowView();
        co_return;
    }

    const auto claim = New<EnumeratorResult<ClaimOutcome>>(ClaimOutcome::Refused);
    co_yield engagementRewards->ConsumeReward(identifier, claim);
    switch (claim->value)
    {
    case ClaimOutcome::Claimed:
        waitForProgressViewController->CloseView();
        LogEvent(identifier, reward->value, "Success");
        co_yield rewardFlowProvider->GiveItems(ItemAmountsOf(reward->value));
        break;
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
    analyticsReporter->LogRequestedEvent(ItemAmountsOf(reward), reward.Network.value_or(""), identifier,
                                         reward.CampaignId.value_or(""), state);
}

void ClaimFlow::LogErrorEvent(const std::string& identifier)
{
    analyticsReporter->LogRequestedEvent({}, "Error", identifier, "Error", "Error");
}

ClaimFlowFactory::ClaimFlowFactory(
    Ref<IEngagementRewards> engagementRewards,
    Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
    Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider, Ref<IViewControllerFactory> viewControllerFactory,
    Ref<IAnalyticsReporter> analyticsReporter)
    : engagementRewards(std::move(engagementRewards)),
      waitForProgressViewController(std::move(waitForProgressViewController)),
      rewardFlowProvider(std::move(rewardFlowProvider)),
      viewControllerFactory(std::move(viewControllerFactory)),
      analyticsReporter(std::move(analyticsReporter))
{}

Ref<IClaimFlow> ClaimFlowFactory::CreateClaimFlow()
{
    return New<ClaimFlow>(engagementRewards, waitForProgressViewController, rewardFlowProvider, viewControllerFactory,
                          analyticsReporter);
}

foundation::SystemBuilder EngagementRewardsFlowSystemBuilder()
{
    return [](Ref<IEngagementRewards> engagementRewards, Ref<analytics::IAnalytics> analytics,
              Ref<ui::IViewPresentation> viewPresentation,
              Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
              Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider) {
        const auto resources = New<AssetModelResources>();
        const auto reporter = New<AnalyticsReporter>(analytics);
        const auto viewControllerFactory = New<ViewControllerFactory>(resources, viewPresentation);
        return foundation::Publish<IEngagementRewardsFlowClaimFlowFactory>(New<ClaimFlowFactory>(
            engagementRewards, waitForProgressViewController, rewardFlowProvider, viewControllerFactory, reporter));
    };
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
