#pragma once

#include "purchases/store/StoreContracts.h"

// What the game runs to buy one real-money product.

namespace fizzmere::purchases::iap {

class IProgressViewController;
class IProgressViewControllerFactory;

class IAwaitable : public virtual Object
{
public:
    virtual Routine Wait(float seconds) = 0;
};

/// Waits in scaled frame time; a tap does not end it early.
class FiberAwaitable final : public IAwaitable
{
public:
    Routine Wait(float seconds) override;
};

/// What the game runs to buy one real-money product: "Please wait..." while the store buys it.
class IPurchaseFlow : public virtual Object
{
public:
    /// Callers without an economy change id pass "".
    virtual Routine DoPurchase(Ref<InAppProduct> product, Ref<EnumeratorResult<PurchaseResult>> result,
                               std::string economyChangeId) = 0;
};

/// Used once per purchase.
class PurchaseFlow final : public IPurchaseFlow
{
public:
    static constexpr float MIN_AMOUNT_OF_PROGRESS_VIEW_TIME = 0.5f;

    PurchaseFlow(Ref<IStore> store, Ref<IProgressViewControllerFactory> progressViewControllerFactory,
                 Ref<IAwaitable> awaitable);

    Routine DoPurchase(Ref<InAppProduct> product, Ref<EnumeratorResult<PurchaseResult>> result,
                       std::string economyChangeId) override;

private:
    Ref<IStore> store;
    Ref<IProgressViewControllerFactory> progressViewControllerFactory;
    Ref<IAwaitable> awaitable;
    Ref<IProgressViewController> progressViewController;
};

class IPurchaseFlowFactory : public virtual Object
{
public:
    virtual Ref<IPurchaseFlow> CreatePurchaseFlow() = 0;
};

class PurchaseFlowFactory final : public IPurchaseFlowFactory
{
public:
    PurchaseFlowFactory(Ref<IStore> store, Ref<IProgressViewControllerFactory> progressViewControllerFactory);

    Ref<IPurchaseFlow> CreatePurchaseFlow() override;

private:
    Ref<IStore> store;
    Ref<IProgressViewControllerFactory> progressViewControllerFactory;
};

} // namespace fizzmere::purchases::iap
