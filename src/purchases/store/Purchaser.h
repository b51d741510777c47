/*
 * Declares the step that runs a platform purchase request and reports its outcome. Callers hold it
 * as IPurchaser, pass in a session and read the outcome from the result holder once the routine
 * has ended.
 */
#pragma once

#include "purchases/store/StoreContracts.h"

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases::iap {

class IAnalyticsReporter;

/// The innermost step of a store purchase: one platform purchase at a time, reported to analytics.
class IPurchaser : public virtual Object
{
public:
    /// While its purchase routine runs.
    virtual bool IsProcessing() const = 0;
    // A call made while another runs ends at once, with status Failed in `result`.
    virtual Routine Purchase(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result) = 0;
};

class Purchaser final : public IPurchaser
{
public:
    Purchaser(Ref<IStoreRequestFactory> requestFactory, Ref<IAnalyticsReporter> analytics,
              Ref<player_state::IUserSettings> userSettings);

    bool IsProcessing() const override { return isProcessing; }
    Routine Purchase(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result) override;

private:
    void LogResult(const PurchaseResult& result, const Ref<InAppProduct>& product);
    void LogIfItsFirstPurchase(const PurchaseResult& result, const Ref<InAppProduct>& product);

    Ref<IStoreRequestFactory> requestFactory;
    Ref<IAnalyticsReporter> analytics;
    // Read for the paying-user flag, which decides whether a success is the first purchase.
    Ref<player_state::IUserSettings> userSettings;
    // Set once the busy check has passed, and cleared when that same routine exits.
    bool isProcessing = false;
};

} // namespace fizzmere::purchases::iap
