/*
 * Carries out purchases, gifts and spending by combining three shared parts: a handler that takes
 * the payment, a distributor that moves the items, and a reporter that logs events. A purchase
 * runs as a coroutine, waits for its handler, and delivers only after a success; Spend and Give
 * finish within the call. Both first check that every item has a consumer. The events about the
 * items of one transaction carry the same id.
 */
#include "purchases/core/Shop.h"

#include "analytics/client/IAnalytics.h"
#include "core/crypto/Guid.h"
#include "core/text/Text.h"
#include "core/types/Type.h"
#include "foundation/boot/SystemBuilder.h"
#include "purchases/core/AnalyticsReporter.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/core/PurchaseHandlers.h"
#include "purchases/core/PurchasePriceFormatter.h"

namespace fizzmere::purchases {

Routine IShop::Purchase(Ref<purchases::Purchase> purchase, std::string analyticsTag,
                        Ref<EnumeratorResult<PurchaseResult>> result)
{
    const auto completed = New<Outcome>();
    co_yield Purchase(std::move(purchase), Context{.location = std::move(analyticsTag)}, completed);
    result->value = {completed->value.success};
}

Shop::Shop(Ref<IPurchaseHandlersRegistry> handlers, Ref<AnalyticsReporter> reporter,
           Ref<IGameItemsDistributor> distributor)
    : handlers(std::move(handlers)), reporter(std::move(reporter)), distributor(std::move(distributor))
{}

Routine Shop::Purchase(Ref<purchases::Purchase> purchase, Context context, Ref<Outcome> result)
{
    reporter->LogPurchaseStarted(*purchase, context.location);
    const Ref<IPurchaseHandler> handler = handlers->GetPurchaseHandler(TypeOf(*purchase));
    const std::string id = Guid::NewGuid().ToString();

    // A handler that gives no answer has not been paid, whatever a reused slot still holds.
    result->value = {};
    co_yield handler->Purchase(id, purchase, context.location, result);
    if (!result->value.success)
        co_return;

    distributor->Distribute(GameItemsDistributionPackage{purchase->rewards, context.location});
    reporter->LogEconomyChanged(id, purchase->PurchaseTypeName(), "Exchange", context);
    reporter->LogItemsDelivered(id, purchase->rewards.items);
    // A coin purchase reports one used item, its price; a free one reports its blank amount; a
    // store purchase reports none, as its cost has only an item id.
    for (const Cost cost = purchase->GetCost(); const GameItemAmount& used : cost.gameItemCosts)
        reporter->LogItemsUsed(id, used);
    reporter->LogPurchaseCompleted(*purchase,
                                   {context.location, result->value.sessionId, result->value.transactionDataId}, false);
}

TransactionResult Shop::Spend(const GameItemAmount& amount, const Context& context)
{
    // A missing consumer throws, while too few items is an ordinary answer, so this check comes
    // before CanWithdraw. A refusal logs nothing and gets no id.
    RequireConsumers({amount});
    if (!distributor->CanWithdraw(amount))
        return {TransactionCode::NotEnoughItems, ""};

    const std::string id = Guid::NewGuid().ToString();
    reporter->LogEconomyChanged(id, "", "Withdrawal", context);
    reporter->LogItemsUsed(id, amount);
    distributor->Withdraw(amount);
    return {TransactionCode::Success, id};
}

TransactionResult Shop::Give(const std::vector<GameItemAmount>& items, const Context& context)
{
    // The whole list is checked before any item is given, so one unknown item stops the others
    // too.
    RequireConsumers(items);
    distributor->Distribute(items);

    const std::string id = Guid::NewGuid().ToString();
    reporter->LogEconomyChanged(id, "", "Deposit", context);
    reporter->LogItemsDelivered(id, items);
    return {TransactionCode::Success, id};
}

std::optional<GameItemAmount> Shop::Get(const GameItemId& id) const
{
    // Keeps a domain that nobody handles apart from an item of which none is held. The 0 only
    // fills the amount that the question requires.
    if (!distributor->CanHandle({id, 0}))
        return std::nullopt;
    return distributor->Get(id);
}

void Shop::RequireConsumers(const std::vector<GameItemAmount>& items) const
{
    std::vector<std::string> unhandled;
    // Gathers every unhandled item, so that one exception names them all, as in [A, B]; an empty
    // list passes.
    for (const GameItemAmount& item : items)
        if (!distributor->CanHandle(item))
            unhandled.push_back(item.id.ToString());
    if (!unhandled.empty())
        throw CannotDistributeItemException(Join(unhandled, ", "));
}

foundation::SystemBuilder PurchasingSystemBuilder()
{
    return [](Ref<IGameItemsDistributor> distributor, Ref<analytics::IAnalytics> analytics) {
        const auto reporter = New<AnalyticsReporter>(analytics);
        const auto handlers = New<IPurchaseHandlersRegistry>();
        // Only free purchases have a handler from the start. The shop shares this registry with
        // the rest of the game, so a handler registered later is found by the next purchase.
        handlers->RegisterPurchaseHandler(New<FreePurchaseHandler>());
        return foundation::Publish<IShop, IPurchasePriceFormatter, IPurchaseHandlersRegistry, AnalyticsReporter>(
            New<Shop>(handlers, reporter, distributor), New<IPurchasePriceFormatter>(), handlers, reporter);
    };
}

} // namespace fizzmere::purchases
