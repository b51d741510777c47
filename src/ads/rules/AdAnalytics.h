#pragma once

#include "ads/rules/RewardedVideoContracts.h"

#include <map>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::ads {

/// Ties the events of one ad together: one current id per context, in memory only.
class ITransactionIdProvider : public virtual Object
{
public:
    /// A new version-4 UUID, which becomes the context's current id.
    virtual std::string CreateAndGetTransactionId(const std::string& context) = 0;
    /// "" when the context has none.
    virtual std::string GetTransactionId(const std::string& context) const = 0;
    virtual void Clear(const std::string& context) = 0;
};

class TransactionIdProvider final : public ITransactionIdProvider
{
public:
    std::string CreateAndGetTransactionId(const std::string& context) override;
    std::string GetTransactionId(const std::string& context) const override;
    void Clear(const std::string& context) override { ids.erase(context); }

private:
    std::map<std::string, std::string> ids;
};

class IInterstitialAnalytics : public virtual Object
{
public:
    virtual void LogInterstitialImpression(const std::string& adProvider, const std::string& uniqueIdentifier) = 0;
    virtual void LogInterstitialCompleted(const std::string& adProvider, const std::string& uniqueIdentifier,
                                          bool didForceClose) = 0;
};

/// The impression starts a transaction under "Interstitial", the completion ends it.
class InterstitialAnalytics final : public IInterstitialAnalytics
{
public:
    static constexpr std::string_view Context = "Interstitial";

    InterstitialAnalytics(Ref<analytics::IAnalytics> analytics, Ref<ITransactionIdProvider> transactionIds)
        : analytics(std::move(analytics)), transactionIds(std::move(transactionIds))
    {}

    void LogInterstitialImpression(const std::string& adProvider, const std::string& uniqueIdentifier) override;
    void LogInterstitialCompleted(const std::string& adProvider, const std::string& uniqueIdentifier,
                                  bool didForceClose) override;

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<ITransactionIdProvider> transactionIds;
};

/// A displayed placement starts a transaction under the placement's name; the video's completion ends it.
class RewardedVideoAnalytics final : public IRewardedVideoAnalytics
{
public:
    RewardedVideoAnalytics(Ref<analytics::IAnalytics> analytics, Ref<ITransactionIdProvider> transactionIds)
        : analytics(std::move(analytics)), transactionIds(std::move(transactionIds))
    {}

    void LogVideoImpression(const RewardedVideoParameters& parameters, const std::string& adProvider,
                            const std::string& uniqueIdentifier) override;
    void LogVideoCompleted(const RewardedVideoParameters& parameters, const std::string& adProvider,
                           const std::string& uniqueIdentifier, const std::string& forceCloseReason) override;
    void LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters) override;

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<ITransactionIdProvider> transactionIds;
};

void RegisterAdAnalyticsTypes(TypeModule& module);

} // namespace fizzmere::ads
