#pragma once

#include "core/routine/Routine.h"

#include <functional>

namespace fizzmere::purchases::iap {
class IPurchaseFlowFactory;
class InAppProduct;
} // namespace fizzmere::purchases::iap

namespace fizzmere::purchases::piggy_bank {

class PiggyBankManager;

/// Buys one of the bank's store products and grants it in the step in which the purchase ends, so that the store's
/// confirmation follows the saved goods. A purchase cut off earlier is granted when the store delivers it again.
class PiggyBankPurchaser final : public Object
{
public:
    PiggyBankPurchaser(Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory, Weak<PiggyBankManager> manager)
        : purchaseFlowFactory(std::move(purchaseFlowFactory)), manager(std::move(manager))
    {}

    /// A failed or unsettled purchase calls neither action.
    Routine Buy(Ref<iap::InAppProduct> product, std::function<void()> onSuccess, std::function<void()> onCancel);

private:
    Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory;
    Weak<PiggyBankManager> manager;
};

class PiggyBankPurchaserFactory final : public Object
{
public:
    PiggyBankPurchaserFactory(Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory, Weak<PiggyBankManager> manager)
        : purchaseFlowFactory(std::move(purchaseFlowFactory)), manager(std::move(manager))
    {}

    Ref<PiggyBankPurchaser> CreatePurchaser() const { return New<PiggyBankPurchaser>(purchaseFlowFactory, manager); }

private:
    Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory;
    Weak<PiggyBankManager> manager;
};

} // namespace fizzmere::purchases::piggy_bank
