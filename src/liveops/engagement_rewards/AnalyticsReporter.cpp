/*
 * Turns the outcome of a claim into one analytics event, with its items flattened into a single
 * text, and logs it.
 */
#include "liveops/engagement_rewards/AnalyticsReporter.h"

#include "analytics/client/IAnalytics.h"

namespace fizzmere::liveops::engagement_rewards {

using player_state::ItemAmount;

std::string RewardsText(const std::vector<ItemAmount>& rewards)
{
    std::string text;
    // Every item adds at least its amount and an "x", so the text is empty only before the first
    // one. That puts commas between items only, and an empty list gives an empty text.
    for (const ItemAmount& item : rewards)
        text += (text.empty() ? "" : ",") + std::to_string(item.amount) + "x" + item.itemId;
    return text;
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

} // namespace fizzmere::liveops::engagement_rewards
