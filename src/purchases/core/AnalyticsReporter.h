#pragma once

#include "purchases/core/Purchase.h"

// Reports purchases and other changes of the player's economy to analytics.

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::purchases {

struct PurchaseInfoDto
{
    std::string analyticsTag;
    std::optional<std::string> sessionId;
    std::optional<std::string> transactionDataId;
};

/// Turns transactions into analytics events, which the backend joins by their economy change id.
class AnalyticsReporter : public Object
{
public:
    explicit AnalyticsReporter(Ref<analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}

    void LogPurchaseStarted(const Purchase& purchase, const std::string& analyticsTag);
    void LogPurchaseCompleted(const Purchase& purchase, const PurchaseInfoDto& info, bool isDeferred);
    void LogEconomyChanged(const std::string& economyChangeId, const std::string& purchaseType,
                           const std::string& transactionType, const std::optional<Context>& context);
    void LogItemsDelivered(const std::string& economyChangeId, const std::vector<GameItemAmount>& items);
    void LogItemsUsed(const std::string& economyChangeId, const GameItemAmount& item);

    static void RegisterEvents(TypeModule& module);

private:
    Ref<analytics::IAnalytics> analytics;
};

} // namespace fizzmere::purchases
