#pragma once

#include "analytics/client/BasicEvent.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/engagement_rewards/EngagementRewards.h"
#include "player_state/inventory/ItemAmount.h"

// Claims a gift that came through a link, and shows the player what it gave.

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::ui {
class IViewPresentation;
class UIView;
} // namespace fizzmere::ui

namespace fizzmere::liveops::engagement_rewards {

/// The progress view that the game shows while a gift is claimed.
class IEngagementRewardsFlowWaitForProgressViewController : public virtual Object
{
public:
    virtual void ShowView(const std::string& text) = 0;
    virtual void CloseView() = 0;
};

/// Gives the claimed items to the player and shows them.
class IEngagementRewardsFlowRewardFlowProvider : public virtual Object
{
public:
    virtual Routine GiveItems(std::vector<player_state::ItemAmount> items) = 0;
};

/// One of the gift's three views; it turns ready to close when the player is done with it.
class IEngagementRewardView : public virtual Object
{
public:
    virtual bool IsReadyToClose() const = 0;
    virtual Weak<ui::UIView> View() = 0;
};

class IViewController : public virtual Object
{
public:
    virtual Routine ShowView() = 0;
};

/// Shows its view and closes it once the view is ready to close.
class ViewController : public IViewController
{
public:
    ViewController(Ref<ui::IViewPresentation> viewPresentation, Ref<IEngagementRewardView> view);

    Routine ShowView() override;

private:
    Ref<ui::IViewPresentation> viewPresentation;
    Ref<IEngagementRewardView> view;
};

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

class IViewControllerFactory : public virtual Object
{
public:
    virtual Ref<IViewController> CreateClaimViewController() = 0;
    virtual Ref<IViewController> CreateAlreadyClaimedViewController() = 0;
    virtual Ref<IViewController> CreateFailedViewController() = 0;
};

class ViewControllerFactory : public IViewControllerFactory
{
public:
    ViewControllerFactory(Ref<IAssetModelResources> resources, Ref<ui::IViewPresentation> viewPresentation);

    Ref<IViewController> CreateClaimViewController() override;
    Ref<IViewController> CreateAlreadyClaimedViewController() override;
    Ref<IViewController> CreateFailedViewController() override;

private:
    Ref<IAssetModelResources> resources;
    Ref<ui::IViewPresentation> viewPresentation;
};

struct EngagementRewardsRequestedEvent : analytics::BasicEvent
{
    analytics::RequiredParam<std::string> Rewards;
    analytics::RequiredParam<std::string> Source;
    analytics::RequiredParam<std::string> Id;
    analytics::RequiredParam<std::string> CampaignId;
    analytics::RequiredParam<std::string> State;
};

class IAnalyticsReporter : public virtual Object
{
public:
    virtual void LogRequestedEvent(const std::vector<player_state::ItemAmount>& rewards, const std::string& source,
                                   const std::string& id, const std::string& campaignId, const std::string& state) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter
{
public:
    explicit AnalyticsReporter(Ref<analytics::IAnalytics> analytics);

    void LogRequestedEvent(const std::vector<player_state::ItemAmount>& rewards, const std::string& source,
                           const std::string& id, const std::string& campaignId, const std::string& state) override;

private:
    Ref<analytics::IAnalytics> analytics;
};

class IClaimFlow : public virtual Object
{
public:
    virtual Routine Run() = 0;
};

/// One run: the oldest pending gift is fetched and claimed, then given, or the player is told why not.
class ClaimFlow : public IClaimFlow
{
public:
    ClaimFlow(Ref<IEngagementRewards> engagementRewards,
              Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
              Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider,
              Ref<IViewControllerFactory> viewControllerFactory, Ref<IAnalyticsReporter> analyticsReporter);

    Routine Run() override;

private:
    void LogEvent(const std::string& identifier, const EngagementReward& reward, const std::string& state);
    void LogErrorEvent(const std::string& identifier);

    Ref<IEngagementRewards> engagementRewards;
    Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController;
    Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider;
    Ref<IViewControllerFactory> viewControllerFactory;
    Ref<IAnalyticsReporter> analyticsReporter;
};

class IEngagementRewardsFlowClaimFlowFactory : public virtual Object
{
public:
    virtual Ref<IClaimFlow> CreateClaimFlow() = 0;
};

class ClaimFlowFactory : public IEngagementRewardsFlowClaimFlowFactory
{
public:
    ClaimFlowFactory(Ref<IEngagementRewards> engagementRewards,
                     Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController,
                     Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider,
                     Ref<IViewControllerFactory> viewControllerFactory, Ref<IAnalyticsReporter> analyticsReporter);

    Ref<IClaimFlow> CreateClaimFlow() override;

private:
    Ref<IEngagementRewards> engagementRewards;
    Ref<IEngagementRewardsFlowWaitForProgressViewController> waitForProgressViewController;
    Ref<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider;
    Ref<IViewControllerFactory> viewControllerFactory;
    Ref<IAnalyticsReporter> analyticsReporter;
};

/// The "Rewards" text of the event: "100xCoin,2xBoosterBomb".
std::string RewardsText(const std::vector<player_state::ItemAmount>& rewards);

std::vector<player_state::ItemAmount> ItemAmountsOf(const EngagementReward& reward);

/// Builds the claim flow over the game's progress view and reward hand-over, published as its factory.
foundation::SystemBuilder EngagementRewardsFlowSystemBuilder();

void RegisterClaimFlowTypes(TypeModule& module);

} // namespace fizzmere::liveops::engagement_rewards
