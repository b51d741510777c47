/*
 * Runs purchases, gifts and spending through the shop of a booted game and checks the balances,
 * the reported events and their order. A purchase is reported as started, paid through the handler
 * registered for its type, delivered through the consumers registered for the item domains, and
 * then reported as completed. The tests share a starting stock of 500 coins and 2 bombs, from
 * which the expected amounts follow. Some build a handler or a shop of their own, to replace the
 * source of coins or leave the registry empty.
 */
#include "purchases/core/Shop.h"

#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/shop/ShopManager.h"
#include "popups/shop/ShopView.h"
#include "purchases/core/AnalyticsReporter.h"
#include "purchases/core/CoinPurchasing.h"
#include "purchases/core/GameEconomyConsoleCommands.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/LegacyGameItemsDistributor.h"
#include "purchases/core/ShopItemConverter.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace fizzmere::purchases {
namespace {

using namespace player_state;
using testing::ElementsAre;
using testing::ThrowsMessage;

class ShopTest : public BootedGameTest
{
protected:
    // The game has to be booted before its services can be fetched. The recorder is made last, so
    // events from the boot and from stocking the inventory stay out of the lists that tests
    // compare as a whole.
    void SetUp() override
    {
        BootedGameTest::SetUp();
        BootGame();
        shop = Built<IShop>();
        inventory = Built<IInventoryService>();
        inventory->Set("Coin", 500, {});
        inventory->Set("BoosterBomb", 2, {});
        analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    }

    bool Buy(Ref<Purchase> purchase)
    {
        const auto result = New<IShop::Outcome>();
        // Returns only when the purchase has ended. A purchase that waits for the player needs a
        // Fiber that the test steps itself, as the shortfall below does.
        RunToEnd(shop->Purchase(std::move(purchase), Context{.sourceCategory = "Test", .location = "Here"}, result));
        return result->value.success;
    }

    // Reads the latest event of that name, and always as text, so numbers are compared as "300"
    // and not 300.
    std::string Logged(std::string_view event, std::string_view parameter) const
    {
        return analytics->Last(event).Get(parameter).ToString();
    }

    static GameItemAmount Bombs(int amount) { return InventoryGameItemConsumer::AmountOf("BoosterBomb", amount); }

    Ref<IShop> shop;
    Ref<IInventoryService> inventory;
    Ref<RecordingAnalytics> analytics;
};

TEST_F(ShopTest, ACoinPurchaseTakesThePriceDeliversOnceAndReports)
{
    std::vector<std::string> bought;
    Built<IFizzmereGameItemConsumer>()->FizzmereGameItemBought.Subscribe(
        analytics.Get(), [&](const std::string& item) { bought.push_back(item); });
    // A copy, so setting the price does not change the item that the shop manager holds. The fixed
    // 300 lets 500 coins pay once and fall short the second time.
    ShopItem item = *Built<IShopManager>()->GetShopItem("ShopItemContinue");
    item.currencyPrice = 300;

    EXPECT_TRUE(Buy(ShopItemConverter::ToPurchase(item)));
    EXPECT_EQ(inventory->GetAmount("Coin"), 200);
    EXPECT_THAT(bought, ElementsAre("Continue"));
    EXPECT_THAT(analytics->Names(), ElementsAre("shopPurchaseStarted", "coinsUsed", "economyChange", "gameItemReceived",
                                                "gameItemUsed", "shopPurchaseCompleted"));
    EXPECT_EQ(Logged("economyChange", "CurrencyType"), "Coin");
    EXPECT_EQ(Logged("economyChange", "TransactionType"), "Exchange");
    EXPECT_EQ(Logged("gameItemUsed", "Domain"), "inventory");
    EXPECT_EQ(Logged("gameItemUsed", "Amount"), "300");
    // The two events are compared with each other because what matters is that they name the same
    // economy change, whatever its id is.
    EXPECT_EQ(Logged("gameItemUsed", "EconomyChangeId"), Logged("economyChange", "EconomyChangeId"));
    EXPECT_EQ(Logged("shopPurchaseCompleted", "Reward"), "FizzmereGameItem|Continuex1");
    EXPECT_EQ(Logged("shopPurchaseCompleted", "Tag"), "Here");

    // Without this the list checked after the second attempt would still hold the events of the
    // first.
    analytics->events.clear();
    const auto result = New<IShop::Outcome>();
    // Now 200 coins face a price of 300, so the purchase opens the coin shop and waits. It runs as
    // a Fiber because the test must tap Close while it is still under way.
    const auto fiber = New<Fiber>(shop->Purchase(ShopItemConverter::ToPurchase(item), "Here", result));
    SettleViews();
    ASSERT_TRUE(ui::UIViewManager::Instance()->FindView<popups::ShopView>()) << "the coin shop opens for the shortfall";
    Tap("ShopView/Close");
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_FALSE(result->value.success);
    EXPECT_EQ(inventory->GetAmount("Coin"), 200);
    EXPECT_EQ(bought.size(), 1u);
    // Closing the coin shop ends the attempt without a completed event, and neither coins nor
    // items have moved.
    EXPECT_THAT(analytics->Names(), ElementsAre("shopPurchaseStarted", "viewShown", "viewClosed"));

    const auto abandoned = New<Fiber>(shop->Purchase(ShopItemConverter::ToPurchase(item), "Here", result));
    SettleViews();
    ASSERT_TRUE(ui::UIViewManager::Instance()->FindView<popups::ShopView>());
    // Ending the fiber while the view is open must take the view away too, although nobody tapped
    // Close.
    abandoned->Terminate();
    SettleViews();
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<popups::ShopView>()) << "the shop goes with its purchase";
}

TEST_F(ShopTest, CoinsObtainedForAShortfallPayForThePurchase)
{
    struct TopUp : ICoinPurchaseProvider
    {
        Routine TryGetMoreCoins(Ref<CoinPurchase>) override
        {
            // The coins arrive a frame later, so the handler has to wait for the provider to
            // finish before it looks at the balance again.
            co_yield NextFrame;
            Built<IInventoryService>()->Add("Coin", 1000, {});
        }
    };
    const auto handler = New<CoinPurchaseHandler>(inventory, New<TopUp>());
    const auto result = New<IShop::Outcome>();
    // The balance of 500 covers the price exactly, so the provider is not asked. Had it been, 1000
    // coins would be left over instead of 0.
    RunToEnd(handler->Purchase("", New<CoinPurchase>(500), "", result));
    EXPECT_EQ(inventory->GetAmount("Coin"), 0);
    // Starts from 0 coins: the provider adds 1000, the price of 300 is taken, and 700 remain.
    RunToEnd(handler->Purchase("", New<CoinPurchase>(300), "", result));
    EXPECT_TRUE(result->value.success);
    EXPECT_EQ(inventory->GetAmount("Coin"), 700);
}

TEST_F(ShopTest, APurchaseByTagAnswersOnlyWhetherItWorked)
{
    // This result type selects the overload that takes a plain tag. The tag then serves both as
    // the Tag of the shop event and as the Location of the economy change.
    const auto result = New<EnumeratorResult<PurchaseResult>>();
    RunToEnd(shop->Purchase(New<FreePurchase>(GameItemsPackage{{InventoryGameItemConsumer::AmountOf("Coin", 5)}}),
                            "Shop", result));
    EXPECT_TRUE(result->value.success);
    EXPECT_EQ(inventory->GetAmount("Coin"), 505);
    EXPECT_EQ(Logged("shopPurchaseStarted", "Tag"), "Shop");
    EXPECT_EQ(Logged("economyChange", "Location"), "Shop");
    EXPECT_EQ(Logged("economyChange", "CurrencyType"), "Free");
}

TEST_F(ShopTest, APurchaseReportsWhatNobodyTakesAndDeliversTheRest)
{
    // Two ways for an item to be lost: no consumer has the domain A, while the domain Inventory
    // has one that does not know the item. Both leave the purchase successful and are reported as
    // an error.
    for (const GameItemId& lost : {GameItemId{"A", "x"}, GameItemId{"Inventory", "Undefined"}})
    {
        EXPECT_TRUE(Buy(New<FreePurchase>(GameItemsPackage{{{lost, 1}, Bombs(3), Bombs(-1)}})));
        EXPECT_EQ(Logged("clientError", "errorName"), "GameItem '" + lost.ToString() + "' was not consumed");
    }
    // A negative amount takes items away: 2 + 3 - 1 + 3 - 1 = 6 over the two rounds.
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 6);
    EXPECT_EQ(Logged("gameItemUsed", "Amount"), "0");
}

TEST_F(ShopTest, GiveIsAllOrNothing)
{
    // The bomb between two unknown items must not be given, and the message names both unknown
    // items, so the whole list is checked before anything is handed out.
    EXPECT_THAT(
        [&] { shop->Give({{{"A", "x"}, 1}, Bombs(1), {{"B", "y"}, 1}}, {}); },
        ThrowsMessage<CannotDistributeItemException>(testing::HasSubstr("There is no consumer for item [A|x, B|y]")));
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 2);

    shop->Give(Bombs(4), {});
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 6);
    // Only the second call appears here, since the rejected one failed before it reported
    // anything.
    EXPECT_THAT(analytics->Names(), ElementsAre("economyChange", "gameItemReceived"));
}

TEST_F(ShopTest, SpendNeedsEnoughAndReportsBeforeItWithdraws)
{
    // Three refusals that differ: too few bombs and an item that cannot be withdrawn come back as
    // a code, while a domain without a consumer throws. Callers have to be ready for both.
    EXPECT_EQ(shop->Spend(Bombs(3), {}).code, TransactionCode::NotEnoughItems);
    EXPECT_EQ(shop->Spend({{"FizzmereGameItem", "Vip"}, 1}, {}).code, TransactionCode::NotEnoughItems);
    EXPECT_THROW(shop->Spend({{"A", "x"}, 1}, {}), CannotDistributeItemException);

    // An accepted spend carries the id of its economy change, 36 characters long like a UUID with
    // its hyphens.
    EXPECT_EQ(shop->Spend(Bombs(2), {}).economyChangedId.size(), 36u);
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 0);
    EXPECT_THAT(analytics->Names(), ElementsAre("economyChange", "gameItemUsed", "itemsUsed"));
}

TEST_F(ShopTest, MissingAndDuplicateRegistrationsFail)
{
    // Turns the error into "Name: message" so one comparison covers both. A call that does not
    // throw gives a text that matches no expectation, which makes the test fail readably.
    const auto argumentError = [](const auto& call) {
        try
        {
            call();
        }
        catch (const Error& error)
        {
            return fmt::format("{}: {}", error.Name(), error.Message());
        }
        return std::string("nothing thrown");
    };
    // The message about a duplicate uses the type's full name, while the one about a missing
    // handler below uses the short name.
    EXPECT_EQ(
        argumentError([&] { Built<IPurchaseHandlersRegistry>()->RegisterPurchaseHandler(New<FreePurchaseHandler>()); }),
        "ArgumentException: A purchase handler with currency type `VelmoraModules.Purchasing.FreePurchase` has "
        "already been added (Parameter 'purchaseHandler')");
    EXPECT_EQ(
        argumentError([&] { Built<IGameItemConsumerRegistry>()->Register(New<InventoryGameItemConsumer>(inventory)); }),
        "ArgumentException: The domain `Inventory` is already registered");
    EXPECT_EQ(argumentError([&] { New<IPurchaseHandlersRegistry>()->GetPurchaseHandler(TypeOf<CoinPurchase>()); }),
              "ArgumentException: Purchase handler with currency type `CoinPurchase` could not be found (Parameter "
              "'purchaseType')");

    // Has an empty registry but the reporter and distributor of the boot, so its events still
    // reach the recorder.
    const auto bare =
        New<Shop>(New<IPurchaseHandlersRegistry>(), Built<AnalyticsReporter>(), Built<IGameItemsDistributor>());
    analytics->events.clear();
    EXPECT_EQ(argumentError([&] {
                  RunToEnd(bare->Purchase(New<CoinPurchase>(10, GameItemsPackage{{Bombs(1)}}), "Here",
                                          New<IShop::Outcome>()));
              }),
              "ArgumentException: Purchase handler with currency type `CoinPurchase` could not be found (Parameter "
              "'purchaseType')");
    // The start is reported before the handler is looked up, so a missing handler leaves a start
    // without a completion. Nothing has been delivered by then.
    EXPECT_THAT(analytics->Names(), ElementsAre("shopPurchaseStarted"));
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 2);
    // Get throws for the bomb, whose domain has a consumer, and returns an empty value for a
    // domain that nobody registered.
    EXPECT_THROW(shop->Get(Bombs(0).id), MissingConsumerException);
    EXPECT_FALSE(shop->Get({"A", "x"}));
}

TEST_F(ShopTest, AnOlderSourceTakesTheItemsThatItClaims)
{
    // Claims items by domain alone and keeps the last list it was given.
    struct Source : ISupportedGameItems
    {
        bool IsItemSupported(const GameItemAmount& item) const override { return item.id.domain == "Old"; }
        void GiveItems(const std::vector<GameItemAmount>& items, const std::optional<std::string>&) override
        {
            given = items;
        }
        std::vector<GameItemAmount> given;
    };
    const auto source = New<Source>();
    Built<ISupportedGameItemsRegistry>()->RegisterSupportedGameItems(source);
    const GameItemAmount old{{"Old", "x"}, 7};
    // The list is split between the two kinds of receiver: the source gets its own item and not
    // the bomb, and the inventory goes from 2 to 3.
    shop->Give({old, Bombs(1)}, {});
    EXPECT_EQ(source->given, std::vector{old});
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 3);
}

TEST_F(ShopTest, AShopItemBecomesThePurchaseOfItsKind)
{
    // The reward is fixed at 3 coins, which is what the price per item below is divided by.
    const auto convert = [](std::string type, std::string product, int price, std::string tag) {
        return ShopItemConverter::ToPurchase(
            {std::move(type), std::move(product), price, std::move(tag), {{"Coin", 3}}});
    };
    EXPECT_EQ(convert("ShopItemVip", "", 0, "")->PurchaseTypeName(), "Free");
    // A product identifier decides for the store even though a coin price of 500 is set as well.
    EXPECT_EQ(convert("Pack", "pack1", 500, "")->PurchaseTypeName(), "IAP");
    // The tag adds unlimited lives to a Pack but not to this type. It is found within a
    // comma-separated list, and its case has to match.
    EXPECT_EQ(convert("ShopItemVip", "", 0, "unlimitedLives")->Amount("UnlimitedLives"), 0);
    EXPECT_EQ(convert("Pack", "", 0, "big,unlimitedLives")->Amount("UnlimitedLives"), 1);
    EXPECT_EQ(convert("Pack", "", 0, "UnlimitedLives")->Amount("UnlimitedLives"), 0);

    const auto prices = Built<IPurchasePriceFormatter>();
    EXPECT_EQ(prices->GetFormattedPrice(*convert("Pack", "", 300, "")), "300");
    // 300 coins for 3 items give 100 per item.
    EXPECT_EQ(prices->GetPricePerItem(*convert("Pack", "", 300, "")), 100);
    EXPECT_EQ(prices->GetFormattedPrice(FreePurchase()), "");
}

TEST_F(ShopTest, TheConsoleReachesTheShopOfTheBoot)
{
    // 2 + 2 = 4 bombs, so spending 5 is refused and takes none, not even the 4 that are there.
    GameEconomyConsoleCommands::Give("BoosterBomb", 2);
    GameEconomyConsoleCommands::Spend("BoosterBomb", 5);
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 4);

    GameEconomyConsoleCommands::BuyWithCoins(100);
    // The command returns before the purchase has run, so the game must be stepped before the
    // balance is read.
    StepSeconds(0.1f);
    EXPECT_EQ(inventory->GetAmount("Coin"), 400);
    EXPECT_EQ(Logged("clientError", "errorName"), "GameItem 'Inventory|gems' was not consumed");
}

TEST_F(ShopTest, IdsAndPackagesHaveAStoredForm)
{
    // The last bar splits domain from item, and the dot counts only where there is no bar. Text
    // with neither has an empty domain, which ToString still marks with a leading bar.
    EXPECT_EQ(GameItemId::Parse("a|b|c.d"), (GameItemId{"a|b", "c.d"}));
    EXPECT_EQ(GameItemId::Parse("Inventory.Coin"), (GameItemId{"Inventory", "Coin"}));
    EXPECT_EQ(GameItemId::Parse(""), GameItemId::Empty);
    EXPECT_EQ(GameItemId::Parse("Coin").ToString(), "|Coin");

    const GameItemsPackage package{{Bombs(2), {{"", "Coin"}, 5}}};
    const std::string text = runtime::JsonSerializer::Encode(package);
    // In JSON an item without a domain is written without the bar, as "Coin", unlike its ToString
    // form.
    EXPECT_EQ(text, R"({"items":[{"id":"Inventory|BoosterBomb","amount":2},{"id":"Coin","amount":5}]})");
    const auto read = runtime::JsonSerializer::Decode<GameItemsPackage>(text);
    EXPECT_EQ(read->items, package.items);
    // The package's own id is not part of the text, so reading makes a package with equal items
    // and a different id.
    EXPECT_NE(read->id, package.id);
}

} // namespace
} // namespace fizzmere::purchases
