/*
 * Runs one purchase behind a waiting view. A flow first refuses if the store already has an active
 * session, then shows the view, waits briefly and lets the store fill the caller's result. The
 * view is closed by an exit handler on the fiber, whichever way the purchase ends.
 */
#include "purchases/store/PurchaseFlow.h"

#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "purchases/store/ProgressView.h"

namespace fizzmere::purchases::iap {

Routine FiberAwaitable::Wait(float seconds)
{
    return FiberHelper::Wait(seconds);
}

PurchaseFlow::PurchaseFlow(Ref<IStore> store, Ref<IProgressViewControllerFactory> progressViewControllerFactory,
                           Ref<IAwaitable> awaitable)
    : store(std::move(store)),
      progressViewControllerFactory(std::move(progressViewControllerFactory)),
      awaitable(std::move(awaitable))
{}

Routine PurchaseFlow::DoPurchase(Ref<InAppProduct> product, Ref<EnumeratorResult<PurchaseResult>> result,
                                 std::string economyChangeId)
{
    // Checked before the view is created, so a refused purchase shows nothing. The refusal has no
    // session of its own and carries an empty id.
    if (store->IsSessionActive())
    {
        result->value = PurchaseResult::Unsuccessful(PurchaseStatus::AnotherPurchaseInProgress,
                                                     "In App Purchase already in progress.", "");
        co_return;
    }

    progressViewController = progressViewControllerFactory->CreateProgressViewController();
    progressViewController->ShowView();
    // Also when the caller's fiber ends the purchase early.
    co_yield Fiber::OnExit{[controller = progressViewController] { controller->CloseView(); }};

    // Waiting before the purchase keeps the view up for at least half a second, even if the store
    // answers at once. A fiber ended during this wait never reaches the store, and the caller's
    // result is left untouched.
    co_yield awaitable->Wait(MIN_AMOUNT_OF_PROGRESS_VIEW_TIME);
    co_yield store->Purchase(std::move(product), result, std::move(economyChangeId));
}

PurchaseFlowFactory::PurchaseFlowFactory(Ref<IStore> store,
                                         Ref<IProgressViewControllerFactory> progressViewControllerFactory)
    : store(std::move(store)), progressViewControllerFactory(std::move(progressViewControllerFactory))
{}

Ref<IPurchaseFlow> PurchaseFlowFactory::CreatePurchaseFlow()
{
    // A flow keeps the view controller of its purchase, so each purchase gets a new flow.
    return New<PurchaseFlow>(store, progressViewControllerFactory, New<FiberAwaitable>());
}

} // namespace fizzmere::purchases::iap
