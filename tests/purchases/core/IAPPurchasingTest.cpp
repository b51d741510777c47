/*
 * Plays a store's answers into the purchase handler and checks what the buyer is told and which
 * records stay behind. A purchase goes from the product list through a store flow that answers at
 * once, and a purchase the store leaves open is kept in a pending record in the player
 * preferences. A later store event then takes such a record, hands out its items, reports the sale
 * and moves the record to the completed list. Tests that look at stored records write the
 * preferences out first and read them through a new record object.
 */
#include "purchases/core/IAPPurchasing.h"

#include "purchases/core/AnalyticsReporter.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/core/Shop.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/Products.h"
#include "purchases/store/PurchaseFlow.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/purchases/store/StoreTestDoubles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::purchases {
namespace {

using iap::PurchaseStatus;
using testing::ElementsAre;
using testing::IsEmpty;

// The store's full identifier of the product that the tests buy by its short name, coinpack1.
// Results and completed records carry this full form.
const std::string pouch = "com.velmoragames.fizzmere.iap.coinpack1";

/// Ends every purchase at once with the status it is given, and counts them.
class AnsweringFlows final : public iap::IPurchaseFlowFactory, public iap::IPurchaseFlow
{
public:
    // Hands out itself as the flow, so a test can change the answer between purchases and the
    // count runs on across them.
    Ref<iap::IPurchaseFlow> CreatePurchaseFlow() override { return Ref<iap::IPurchaseFlow>(this); }
    Routine DoPurchase(Ref<iap::InAppProduct>, Ref<EnumeratorResult<iap::PurchaseResult>> result, std::string) override
    {
        ++purchases;
        result->value = answer;
        // Makes this a coroutine although it waits for nothing, so the purchase is over the first
        // time it is run.
        co_return;
    }

    iap::PurchaseResult answer;
    int purchases = 0;
};

class Distribution final : public IGameItemsDistributor
{
public:
    bool CanHandle(const GameItemAmount&) const override { return true; }
    void Distribute(const GameItemsDistributionPackage& distribution) override
    {
        // Writes one line per item, such as "100 Inventory|Coin from First", so a test can compare
        // items, origin and order in one list. A missing origin becomes empty text.
        for (const GameItemAmount& item : distribution.package.items)
            given.push_back(fmt::format("{} {} from {}", item.amount, item.SerializedId(),
                                        distribution.descriptionOfOrigin.value_or("")));
    }
    bool CanWithdraw(const GameItemAmount&) const override { return false; }
    void Withdraw(const GameItemAmount&) override {}
    GameItemAmount Get(const GameItemId& id) const override { return {id, 0}; }

    std::vector<std::string> given;
};

GameItemsPackage Coins(int amount)
{
    return {{InventoryGameItemConsumer::AmountOf("Coin", amount)}};
}

// Makes a new object over the stored key, so a check does not go through the list that the handler
// holds in memory.
Ref<runtime::ILocalStorageObject<SerializablePurchases>> Stored(std::string_view key)
{
    return runtime::SignedRecord<SerializablePurchases>("VelmoraModules.Purchasing", key);
}

class IAPPurchasingTest : public EngineTest
{
protected:
    IAPPurchasingTest()
    {
        // Both products are configured but only the first gets store information, which leaves
        // coinpack2 as the known product that the store has not confirmed.
        products->UpdateFromConfig(
            iap::IAPConfig{{iap::doubles::Configured("coinpack1"), iap::doubles::Configured("coinpack2")}});
        products->UpdateFromStoreInfo({iap::doubles::StoreInfo(pouch)});
    }

    CompletedPurchaseResult Buy(const std::string& identifier, int coins)
    {
        // Success is preset to true so that a failed purchase has to overwrite it. A handler that
        // ended without touching the result would otherwise pass the checks for failure.
        const auto result = New<EnumeratorResult<CompletedPurchaseResult>>(CompletedPurchaseResult{.success = true});
        RunToEnd(handler->Purchase("change", New<IAPPurchase>(identifier, Coins(coins)), "CoinShop", result));
        return result->value;
    }

    static iap::PurchaseEventData Delivered()
    {
        return {pouch, "", New<iap::GooglePlayTransactionData>(pouch, "{}"), PurchaseStatus::Succeeded, ""};
    }

    // Products and flows are built by their initializers before the constructor body runs, and
    // that body already fills the products.
    Ref<iap::Products> products = New<iap::Products>();
    Ref<AnsweringFlows> flows = New<AnsweringFlows>();
    /// Reads the pending record, which a test that restarts must not do before its first launch.
    void LoadPending()
    {
        // The handler is given this same pending object, so a test can ask it what the handler has
        // recorded.
        pending = New<PersistedPendingDeferredIapPurchases>(Stored("PendingIAPPurchasesV2"));
        handler = New<IAPPurchaseHandler>(products, flows, pending);
    }

    // Null until LoadPending runs, as is the handler, so a test must call LoadPending before Buy.
    Ref<PersistedPendingDeferredIapPurchases> pending;
    Ref<IAPPurchaseHandler> handler;
};

TEST_F(IAPPurchasingTest, EachStatusEndsThePurchaseItsWayAndOnlyAnUnfinishedOneKeepsItsRecord)
{
    LoadPending();
    // The token lies three JSON texts deep: the outer object holds Payload as a string, that
    // string holds an object whose json is again a string, and only the innermost object has
    // purchaseToken. The doubled escapes keep each level a string of the one around it.
    const auto transaction = New<iap::GooglePlayTransactionData>(
        pouch, R"({"Payload": "{\"json\": \"{\\\"purchaseToken\\\": \\\"token\\\"}\"}"})");
    flows->answer = {PurchaseStatus::Succeeded, "", "session", transaction};
    const CompletedPurchaseResult bought = Buy("coinpack1", 100);
    EXPECT_TRUE(bought.success);
    EXPECT_EQ(bought.transactionDataId, "token");
    EXPECT_EQ(bought.sessionId, "session");
    EXPECT_EQ(bought.iapIdentifier, pouch);
    EXPECT_FALSE(pending->Get(pouch));

    for (const PurchaseStatus status :
         {PurchaseStatus::Failed, PurchaseStatus::Cancelled, PurchaseStatus::AnotherPurchaseInProgress})
    {
        flows->answer = iap::PurchaseResult::Unsuccessful(status, "no", "session");
        EXPECT_FALSE(Buy("coinpack1", 100).success);
        EXPECT_FALSE(pending->Get(pouch));
    }

    // The shop hears of no success, and the record waits for the store's later delivery.
    for (const PurchaseStatus status : {PurchaseStatus::Initiated, PurchaseStatus::Deferred})
    {
        flows->answer = iap::PurchaseResult::Unsuccessful(status, "", "session");
        // Unlike in Buy, success is not preset here, so the check also holds if the handler leaves
        // the result as it was built.
        const auto result = New<EnumeratorResult<CompletedPurchaseResult>>();
        RunToEnd(handler->Purchase("change", New<IAPPurchase>("coinpack1", Coins(100)), "CoinShop", result));
        EXPECT_FALSE(result->value.success);
    }
    runtime::VelmoraPlayerPrefs::WriteNow();
    // One record each for Initiated and Deferred. Two purchases of the same product are kept side
    // by side and not merged.
    EXPECT_EQ(Stored("PendingIAPPurchasesV2")->Load().iapPurchases.size(), 2u);
    // One success, three failures and two unfinished purchases make six calls to the store.
    EXPECT_EQ(flows->purchases, 6);
}

TEST_F(IAPPurchasingTest, AProductThatTheStoreHasNotConfirmedFailsWithoutARecordOrAStoreCall)
{
    LoadPending();
    // The first identifier is configured without store information and the second is not
    // configured at all. Both have to be turned down before the flow is asked, which the purchase
    // count of 0 shows.
    EXPECT_FALSE(Buy("coinpack2", 330).success);
    EXPECT_FALSE(Buy("unknown", 1).success);
    EXPECT_EQ(flows->purchases, 0);
    runtime::VelmoraPlayerPrefs::WriteNow();
    EXPECT_THAT(Stored("PendingIAPPurchasesV2")->Load().iapPurchases, IsEmpty());
}

TEST_F(IAPPurchasingTest, PendingRecordsOfOneProductAreDeliveredOnePerEventFirstWrittenFirst)
{
    // The first launch runs in a process of its own, so what it wrote to the preferences is all
    // that the code after it can find. The write must come last in there, after both records
    // exist.
    RunInOwnProcess([this] {
        LoadPending();
        flows->answer = iap::PurchaseResult::Unsuccessful(PurchaseStatus::Deferred, "", "");
        RunToEnd(handler->Purchase("", New<IAPPurchase>("coinpack1", Coins(100)), "First", New<IShop::Outcome>()));
        RunToEnd(handler->Purchase("", New<IAPPurchase>("coinpack1", Coins(7)), "Second", New<IShop::Outcome>()));
        runtime::VelmoraPlayerPrefs::WriteNow();
    });

    const auto restarted = New<PersistedPendingDeferredIapPurchases>(Stored("PendingIAPPurchasesV2"));
    const auto completed = New<PersistedCompletedDeferredPurchases>(Stored("CompletedIAPPurchasesV2"));
    const auto distribution = New<Distribution>();
    const auto analytics = New<RecordingAnalytics>();
    DeferredIapPurchases deferred(restarted, completed, distribution, New<AnalyticsReporter>(analytics));

    // One event is used for all three deliveries. The first takes the record of 100 coins, the
    // second the record of 7, and the third finds none left and must give nothing.
    const iap::PurchaseEventData event = Delivered();
    ASSERT_TRUE(deferred.CanHandlePurchase(event));
    deferred.GivePurchaseRewards(event);
    deferred.GivePurchaseRewards(event);
    EXPECT_FALSE(deferred.CanHandlePurchase(event));
    deferred.GivePurchaseRewards(event);

    // The tag given at the purchase comes back as the origin of the items.
    EXPECT_THAT(distribution->given, ElementsAre("100 Inventory|Coin from First", "7 Inventory|Coin from Second"));
    EXPECT_THAT(analytics->Names(), ElementsAre("shopPurchaseCompleted", "shopPurchaseCompleted"));
    EXPECT_EQ(analytics->Last("shopPurchaseCompleted").Get("Tag").ToString(), "Second");
    runtime::VelmoraPlayerPrefs::WriteNow();
    EXPECT_THAT(Stored("PendingIAPPurchasesV2")->Load().iapPurchases, IsEmpty());
    const std::vector<SerializablePurchase> moved = Stored("CompletedIAPPurchasesV2")->Load().iapPurchases;
    ASSERT_EQ(moved.size(), 2u);
    // The purchase named coinpack1, but the record holds the store's identifier, which is what the
    // event is matched by.
    EXPECT_EQ(moved[0].iapIdentifier, pouch);
    EXPECT_EQ(moved[0].analyticsTag, "First");
}

TEST_F(IAPPurchasingTest, ThePriceIsTheStoresAndADashWithoutAProduct)
{
    const IAPPurchasePriceFormatterSource prices(products);
    EXPECT_EQ(prices.GetFormattedPrice(IAPPurchase("coinpack1", Coins(100))), "0,99 €");
    EXPECT_FLOAT_EQ(prices.GetPrice(IAPPurchase("coinpack1", Coins(100))), 0.99f);
    // The price is divided by the coins in the package: 0.99 / 100 = 0.0099.
    EXPECT_FLOAT_EQ(prices.GetPricePerItem(IAPPurchase("coinpack1", Coins(100))), 0.0099f);
    EXPECT_EQ(prices.GetFormattedPrice(IAPPurchase("coinpack2", Coins(330))), "-");
    EXPECT_EQ(prices.GetPrice(IAPPurchase("coinpack2", Coins(330))), 0);
    // A purchase paid in coins is no store product, so this source has no price for it and answers
    // with the dash as well.
    EXPECT_EQ(prices.GetFormattedPrice(CoinPurchase(10, Coins(1))), "-");
}

} // namespace
} // namespace fizzmere::purchases
