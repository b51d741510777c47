/*
 * Connects two item domains to the distributor. Items of the game's own domain become an event,
 * while inventory items change the amounts held by the inventory service. The system builder
 * registers both consumers, so the consumer registry must exist first, and it publishes the
 * provider that opens the shop when coins run short.
 */
#include "purchases/core/GameItemConsumers.h"

#include "foundation/boot/ManagerRepository.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/inventory/InventoryState.h"
#include "purchases/core/CoinPurchasing.h"
#include "purchases/shop/ShopViewController.h"

namespace fizzmere::purchases {

namespace {

/// Opens the coin shop for the coins that are missing; it closes by itself once they are there.
class CoinPurchaseProvider : public ICoinPurchaseProvider
{
public:
    Routine TryGetMoreCoins(Ref<CoinPurchase> coinPurchase) override
    {
        const int held = foundation::ManagerRepository::Get<player_state::IInventoryService>()->GetAmount(
            player_state::InventoryItem::Coin);
        // Asks only for the difference: a price of 100 with 30 coins held opens the shop for 70.
        co_yield New<ShopViewController>(coinPurchase->coinPrice - held);
    }
};

} // namespace

// Reports success for any item, so the distributor logs no client error for this domain. The
// amount is not passed on to listeners.
bool FizzmereGameItemConsumer::TryConsumeGameItem(const GameItemAmount& amount, const std::optional<std::string>&)
{
    FizzmereGameItemBought.Raise(amount.id.item.value_or(""));
    return true;
}

bool InventoryGameItemConsumer::TryConsumeGameItem(const GameItemAmount& amount,
                                                   const std::optional<std::string>& descriptionOfOrigin)
{
    const std::string item = amount.id.item.value_or("");
    // The refusal makes the distributor log the item as not consumed.
    if (!inventory->DoesItemExist(item))
        return false;

    // An amount of -5 consumes 5. It is widened before the negation because the negative of the
    // smallest int does not fit an int.
    if (amount.amount >= 0)
        inventory->Add(item, amount.amount, descriptionOfOrigin);
    else
        inventory->Consume(item, player_state::NarrowAmount(-std::int64_t{amount.amount}), descriptionOfOrigin);
    return true;
}

bool InventoryGameItemConsumer::CanWithdraw(const GameItemAmount& amount) const
{
    return inventory->GetAmount(amount.id.item.value_or("")) >= amount.amount;
}

// The sign is the opposite of TryConsumeGameItem's: here 5 takes out 5.
void InventoryGameItemConsumer::Withdraw(const GameItemAmount& amount)
{
    inventory->Consume(amount.id.item.value_or(""), amount.amount, "Withdraw");
}

foundation::SystemBuilder PurchaseClientSystemBuilder()
{
    return [](Ref<IGameItemConsumerRegistry> consumers, Ref<player_state::IInventoryService> inventory) {
        // The same object is registered and published, so listeners subscribe to the very event
        // that the distributor's deliveries raise.
        const auto gameItems = New<FizzmereGameItemConsumer>();
        consumers->Register(gameItems);
        consumers->Register(New<InventoryGameItemConsumer>(inventory));
        return foundation::Publish<ICoinPurchaseProvider, IFizzmereGameItemConsumer>(New<CoinPurchaseProvider>(),
                                                                                     gameItems);
    };
}

} // namespace fizzmere::purchases
