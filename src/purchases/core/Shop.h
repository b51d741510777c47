#pragma once

#include "core/Error.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "purchases/core/Purchase.h"

// The one door through which the game buys, gives and spends items, and the outcome of each transaction.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::purchases {

class AnalyticsReporter;
class IGameItemsDistributor;
class IPurchaseHandlersRegistry;

enum class TransactionCode
{
    Success,
    NotEnoughItems,
};

struct TransactionResult
{
    TransactionCode code = TransactionCode::Success;

    /// Empty when nothing changed.
    std::string economyChangedId;
};

class CannotDistributeItemException : public Error
{
public:
    explicit CannotDistributeItemException(const std::string& item)
        : Error("There is no consumer for item [" + item + "]")
    {}
    std::string_view Name() const override { return "CannotDistributeItemException"; }
};

/// The one door through which the game buys, gives and spends items.
class IShop : public virtual Object
{
public:
    using Outcome = EnumeratorResult<CompletedPurchaseResult>;

    /// Takes the price and, if that succeeds, delivers the rewards. Nothing is rolled back.
    virtual Routine Purchase(Ref<purchases::Purchase> purchase, Context context, Ref<Outcome> result) = 0;
    Routine Purchase(Ref<purchases::Purchase> purchase, std::string analyticsTag, Ref<Outcome> result)
    {
        return Purchase(std::move(purchase), Context{.location = std::move(analyticsTag)}, std::move(result));
    }
    Routine Purchase(Ref<purchases::Purchase> purchase, std::string analyticsTag,
                     Ref<EnumeratorResult<PurchaseResult>> result);

    /// Both throw a CannotDistributeItemException, before anything changes, for an item whose domain has no consumer.
    virtual TransactionResult Spend(const GameItemAmount& amount, const Context& context) = 0;
    virtual TransactionResult Give(const std::vector<GameItemAmount>& items, const Context& context) = 0;
    TransactionResult Give(const GameItemAmount& amount, const Context& context)
    {
        return Give(std::vector{amount}, context);
    }

    /// The amount held; nothing when the domain has no consumer.
    virtual std::optional<GameItemAmount> Get(const GameItemId& id) const = 0;
};

/// Runs the three transactions PurchaseItems, GiveItems and SpendItem itself; each gets a fresh random id (the
/// GuidGameEconomyId) that ties its analytics events together.
class Shop : public IShop
{
public:
    Shop(Ref<IPurchaseHandlersRegistry> handlers, Ref<AnalyticsReporter> reporter,
         Ref<IGameItemsDistributor> distributor);

    using IShop::Give;
    using IShop::Purchase;
    Routine Purchase(Ref<purchases::Purchase> purchase, Context context, Ref<Outcome> result) override;
    TransactionResult Spend(const GameItemAmount& amount, const Context& context) override;
    TransactionResult Give(const std::vector<GameItemAmount>& items, const Context& context) override;
    std::optional<GameItemAmount> Get(const GameItemId& id) const override;

private:
    void RequireConsumers(const std::vector<GameItemAmount>& items) const;

    Ref<IPurchaseHandlersRegistry> handlers;
    Ref<AnalyticsReporter> reporter;
    Ref<IGameItemsDistributor> distributor;
};

foundation::SystemBuilder PurchasingSystemBuilder();

} // namespace fizzmere::purchases
