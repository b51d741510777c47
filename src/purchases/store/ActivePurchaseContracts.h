#pragma once

#include "core/object/Event.h"
#include "purchases/store/PurchaseResults.h"

#include <string>

// How the store hands on purchases that end outside the routine that started them.

namespace fizzmere::purchases::iap {

class InAppProduct;

/// The store ids of the products whose purchase the store has started and not yet finished. Survives a restart.
class IActivePurchases : public virtual Object
{
public:
    /// Each saves at once when it changes the list.
    virtual void Add(const std::string& identifier) = 0;
    virtual void Remove(const std::string& identifier) = 0;
    virtual bool HasActivePurchase(const std::string& identifier) const = 0;
};

class IActivePurchaseCompletedObserver : public virtual Object
{
public:
    virtual void OnActivePurchaseCompleted(const PurchaseEventData& data) = 0;
};

/// Told by the store whenever one of its purchase routines completes, whatever the status.
class IActivePurchaseCompletedNotifier : public virtual Object
{
public:
    virtual int ObserverCount() const = 0;
    virtual void Register(Ref<IActivePurchaseCompletedObserver> observer) = 0;
    virtual void NotifyAll(const Ref<InAppProduct>& product, const PurchaseResult& result) = 0;
};

class IDeferredPurchaseObserver : public virtual Object
{
public:
    virtual bool CanHandlePurchase(const PurchaseEventData& data) = 0;
    virtual void GivePurchaseRewards(const PurchaseEventData& data) = 0;
};

/// Hands the goods of a purchase that the store delivered outside its purchase routine to the observers.
class IDeferredPurchaseNotifier : public virtual Object
{
public:
    /// At least one must be registered before the boot completes.
    virtual void Register(Ref<IDeferredPurchaseObserver> observer) = 0;
};

class IDeferredPurchaseScheduler : public virtual Object
{
public:
    Event<const PurchaseEventData&> DeferredPurchaseReady;

    virtual void PurchaseSucceeded(const PurchaseEventData& data) = 0;
};

} // namespace fizzmere::purchases::iap
