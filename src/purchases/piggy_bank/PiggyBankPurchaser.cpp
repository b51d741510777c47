/*
 * Runs one store purchase to its end and acts on the resulting status. The flow writes its outcome
 * into a shared result object, which is read only after the flow's routine has finished.
 */
#include "purchases/piggy_bank/PiggyBankPurchaser.h"

#include "purchases/piggy_bank/PiggyBankManager.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PurchaseFlow.h"

namespace fizzmere::purchases::piggy_bank {

Routine PiggyBankPurchaser::Buy(Ref<iap::InAppProduct> product, std::function<void()> onSuccess,
                                std::function<void()> onCancel)
{
    const auto result = New<EnumeratorResult<iap::PurchaseResult>>();
    co_yield purchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(product, result, "");

    switch (result->value.status)
    {
    case iap::PurchaseStatus::Succeeded:
        // The goods are granted before the success action runs, so that action already finds the
        // bank changed.
        if (const Ref<PiggyBankManager> bank = manager.Lock())
            bank->HandleIAPSuccess(product->Identifier());
        if (onSuccess)
            onSuccess();
        break;
    case iap::PurchaseStatus::Cancelled:
        if (onCancel)
            onCancel();
        break;
    default: break;
    }
}

} // namespace fizzmere::purchases::piggy_bank
