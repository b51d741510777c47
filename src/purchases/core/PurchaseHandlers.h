#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "purchases/core/Purchase.h"

#include <map>

namespace fizzmere {
class Type;
}

namespace fizzmere::purchases {

/// Takes the price of one class of purchase.
class IPurchaseHandler : public virtual Object
{
public:
    virtual const Type& PurchaseType() const = 0;
    virtual Routine Purchase(std::string economyChangeId, Ref<purchases::Purchase> purchase, std::string analyticsTag,
                             Ref<EnumeratorResult<CompletedPurchaseResult>> result) = 0;
};

class FreePurchaseHandler : public IPurchaseHandler
{
public:
    const Type& PurchaseType() const override;
    Routine Purchase(std::string economyChangeId, Ref<purchases::Purchase> purchase, std::string analyticsTag,
                     Ref<EnumeratorResult<CompletedPurchaseResult>> result) override;
};

/// The PurchaseHandlersRegistry: one handler for each exact class of purchase. A second one, or asking for a missing
/// one, throws.
class IPurchaseHandlersRegistry : public virtual Object
{
public:
    void RegisterPurchaseHandler(Ref<IPurchaseHandler> handler);
    Ref<IPurchaseHandler> GetPurchaseHandler(const Type& purchaseType) const;

private:
    std::map<const Type*, Ref<IPurchaseHandler>> handlers;
};

} // namespace fizzmere::purchases
