/*
 * Backs the developer console's economy commands with the real shop. The two buying commands build
 * a purchase with its reward package and run the shop's purchase routine on a new fiber, while
 * spending and giving call the shop directly. They share one static Shop reference, which
 * GameEconomySystemComposer has to set before a command runs.
 */
#include "purchases/core/GameEconomyConsoleCommands.h"

#include "foundation/fibers/Fiber.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"

#include <fmt/format.h>

namespace fizzmere::purchases {

namespace {

// The given id replaces the GUID that a package otherwise makes for itself.
GameItemsPackage PackageOf(std::string id, const std::string& item, int amount)
{
    return {{InventoryGameItemConsumer::AmountOf(item, amount)}, std::move(id)};
}

void Buy(Ref<Purchase> purchase)
{
    // Purchase is a routine, so a fiber has to drive it. The outcome object is not kept, so
    // nothing is logged about how the purchase ended.
    New<Fiber>()->Start(
        GameEconomyConsoleCommands::Shop->Purchase(std::move(purchase), "some-location", New<IShop::Outcome>()));
}

} // namespace

void GameEconomyConsoleCommands::BuyWithCoins(int amount)
{
    Log(fmt::format("Making a coin purchase of 1 gem for {} coins", amount));
    Buy(New<CoinPurchase>(amount, PackageOf("Coin Purchase", GameIds::Gems, 1)));
}

void GameEconomyConsoleCommands::BuyInStore(const std::string& itemId, int amount)
{
    Log(fmt::format("Making an IAP purchase to get {} {}", amount, itemId));
    // The product stays the same whatever is asked for; only the reward follows the arguments, so
    // "lives" and 5 give a package of 5 lives.
    Buy(New<IAPPurchase>("com.skylark.iap.pack1", PackageOf("IAP Purchase", itemId, amount)));
}

void GameEconomyConsoleCommands::Spend(const std::string& itemId, int amount)
{
    Log(fmt::format("Spending {} of {}", amount, itemId));
    const auto result =
        GameEconomyConsoleCommands::Shop->Spend(InventoryGameItemConsumer::AmountOf(itemId, amount), {});
    Log(result.code == TransactionCode::Success ? "Spend successful" : "Spend Result: NotEnoughItems");
}

void GameEconomyConsoleCommands::Give(const std::string& itemId, int amount)
{
    Log(fmt::format("Giving {} of {}", amount, itemId));
    GameEconomyConsoleCommands::Shop->Give(InventoryGameItemConsumer::AmountOf(itemId, amount), {});
}

void GameEconomySystemComposer(Ref<IShop> shop)
{
    GameEconomyConsoleCommands::Shop = shop;
}

void GameEconomyConsoleCommands::Describe(TypeBuilder<GameEconomyConsoleCommands>& type)
{
    using runtime::ConsoleCommand;
    // Parameters belongs to the Method just before it, and its names follow the order of that
    // function's arguments.
    type.Name("GameEconomyConsoleCommands")
        .StaticHolder()
        .Method("CoinPurchase", &BuyWithCoins, ConsoleCommand{"GameEconomy", "CoinPurchase", "Makes a coin purchase"})
        .Parameters({"amount"})
        .Method("Spend", &Spend, ConsoleCommand{"GameEconomy", "Spend", "Spends inventory things"})
        .Parameters({"itemId", "amount"})
        .Method("Give", &Give, ConsoleCommand{"GameEconomy", "Give", "Give inventory things"})
        .Parameters({"itemId", "amount"})
        .Method("IAPPurchase", &BuyInStore, ConsoleCommand{"GameEconomy", "IAPPurchase", "Simulates an IAP purchase"})
        .Parameters({"itemId", "amount"});
}

} // namespace fizzmere::purchases
