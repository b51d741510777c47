/*
 * Declares the event sent for a claim, the interface through which the claim flow reports, and the
 * implementation that fills in the event and hands it to IAnalytics.
 */
#pragma once

#include "analytics/client/BasicEvent.h"
#include "player_state/inventory/ItemAmount.h"

#include <string>
#include <vector>

// Reports each claim of a gift to analytics, whether it gave the gift or not.

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::liveops::engagement_rewards {

struct EngagementRewardsRequestedEvent : analytics::BasicEvent
{
    // The items as RewardsText writes them; empty when ClaimFlow reports an error.
    analytics::RequiredParam<std::string> Rewards;
    // ClaimFlow passes the reward's Network here, or "Error" when the claim failed.
    analytics::RequiredParam<std::string> Source;
    analytics::RequiredParam<std::string> Id;
    analytics::RequiredParam<std::string> CampaignId;
    // ClaimFlow sends "Success", "AlreadyClaimed", "CampaignAlreadyClaimed" or "Error".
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

/// The "Rewards" text of the event: "100xCoin,2xBoosterBomb".
std::string RewardsText(const std::vector<player_state::ItemAmount>& rewards);

} // namespace fizzmere::liveops::engagement_rewards
