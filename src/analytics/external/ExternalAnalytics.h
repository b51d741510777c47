#pragma once

#include "core/Any.h"

// Passes ad revenue and purchases on to the outside analytics services.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::analytics {

/// The value of "ad_revenue".
struct AdRevenueDTO
{
    std::string adPlatform;
    std::string currencyCode;
    double revenue = 0;
    std::string adUnitId;
    std::string adUnitName;
    std::string impressionId;
    std::string networkName;
    std::string adPlacementName;
    std::string adType;
};

/// The value of "in_app_purchase" and "first_purchase".
struct InAppPurchaseDTO
{
    std::string identifier;
    std::string title;
    std::string currencyCode;
    double localPrice = 0;
    std::string transactionId;
    std::string transactionReceipt;
    std::string transactionSignature;
};

class IExternalAnalyticsListener : public virtual Object
{
public:
    virtual void Track(const std::string& eventName, const Any& value) = 0;
};

/// Passes business events on to outside services, so that the game need not know which there are.
class IExternalAnalytics : public virtual Object
{
public:
    /// A listener is kept, and hears each event once however often it registers.
    virtual void RegisterListener(Ref<IExternalAnalyticsListener> listener) = 0;
    virtual void Track(const std::string& eventName, const Any& value = {}) = 0;
};

class ExternalAnalytics : public IExternalAnalytics
{
public:
    void RegisterListener(Ref<IExternalAnalyticsListener> listener) override;
    void Track(const std::string& eventName, const Any& value) override;

private:
    std::vector<Ref<IExternalAnalyticsListener>> listeners;
};

foundation::SystemBuilder ExternalAnalyticsSystemBuilder();

} // namespace fizzmere::analytics
