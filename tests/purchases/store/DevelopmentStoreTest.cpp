/*
 * Checks a store that needs no platform behind it: its purchases end at once with a status set
 * beforehand, and its catalogue is built from the configured products. The fixture shares products
 * and purchases with the factory, so what a test sets on them acts on the requests that the
 * factory returns. The successes raised along the way are collected in heard.
 */
#include "purchases/store/DevelopmentStore.h"

#include "purchases/store/IAPLogger.h"
#include "purchases/store/Products.h"
#include "purchases/store/Store.h"
#include "tests/purchases/store/StoreTestDoubles.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::purchases::iap {
namespace {

using testing::ElementsAre;

class DevelopmentStoreTest : public EngineTest
{
protected:
    DevelopmentStoreTest()
    {
        products->UpdateFromConfig(
            IAPConfig{{doubles::Configured("coinpack1", 0.99), doubles::Configured("coinpack2", 4.5)}});
        purchases->PurchaseSucceededEvent.Subscribe([this](const PurchaseEventData& data) { heard.push_back(data); });
    }

    Ref<Products> products = New<Products>();
    Ref<DevelopmentPurchaseRequest> purchases = New<DevelopmentPurchaseRequest>(New<IAPLogger>());
    DevelopmentRequestFactory factory{New<DevelopmentProductsRequest>(products), purchases};
    std::vector<PurchaseEventData> heard;
};

TEST_F(DevelopmentStoreTest, EveryPurchaseEndsAtOnceWithThePresetStatusAndStillRaisesASuccess)
{
    const auto session = New<PurchaseSession>(products->GetConfigDefinedProducts()[0]);
    std::vector<std::string> ids;
    for (const PurchaseStatus status :
         {PurchaseStatus::Succeeded, PurchaseStatus::Cancelled, PurchaseStatus::Failed,
          PurchaseStatus::AnotherPurchaseInProgress, PurchaseStatus::Initiated, PurchaseStatus::Deferred})
    {
        purchases->SetReturnPurchaseStatus(status);
        const auto result = New<EnumeratorResult<PurchaseResult>>();
        // The 0 stands against the 1 of the catalogue request below: a purchase ends without
        // waiting.
        EXPECT_EQ(RunToEnd(factory.CreatePurchaseRequest()->Execute(session, result)), 0);
        EXPECT_EQ(result->value.status, status);
        EXPECT_EQ(result->value.error, "");
        EXPECT_EQ(result->value.transactionData->Id(), "");
        EXPECT_EQ(result->value.transactionData->OrderId(), "");
        ASSERT_FALSE(heard.empty());
        // The event says Succeeded even where the result says Cancelled or Failed. The session id
        // is what links the two.
        EXPECT_EQ(heard.back().status, PurchaseStatus::Succeeded);
        EXPECT_EQ(heard.back().sessionId, result->value.sessionId);
        EXPECT_EQ(heard.back().productIdentifier, session->Product()->Identifier());
        ids.push_back(result->value.sessionId);
    }
    // unique only finds equal neighbours, so the ids are sorted first. After that ids[0] is the
    // smallest id, not that of the first purchase.
    std::ranges::sort(ids);
    EXPECT_EQ(std::ranges::unique(ids).begin(), ids.end()) << "each purchase has an id of its own";
    EXPECT_NE(ids[0], session->Id());
    EXPECT_EQ(ids[0].size(), 36u);
    EXPECT_EQ(factory.CreatePurchaseRequest(), factory.CreatePurchaseRequest());

    // Raises the event without a request being run. The second product is used because the events
    // so far were all for the first.
    purchases->TriggerPurchaseSucceededEvent(products->GetConfigDefinedProducts()[1]);
    EXPECT_EQ(heard.back().productIdentifier, products->GetConfigDefinedProducts()[1]->Identifier());
}

TEST_F(DevelopmentStoreTest, ItsCatalogueIsTheConfigurationAndItIsAlwaysReady)
{
    const auto result = New<EnumeratorResult<RequestProductsResult>>();
    EXPECT_EQ(RunToEnd(factory.CreateProductsRequest()->Execute({}, result)), 1);
    ASSERT_TRUE(result->value.succeeded);
    std::vector<std::string> prices;
    for (const ProductStoreInfo& info : result->value.storeProductsReceived)
        prices.push_back(info.price + " " + info.currencyCode + " " + info.formattedPrice);
    // The price follows the configuration, while the formatted text is the same for both products.
    EXPECT_THAT(prices, ElementsAre("0.99 USD $0.99", "4.5 USD $0.99"));

    DevelopmentStoreInitializer initializer;
    const auto ready = New<EnumeratorResult<Result>>();
    EXPECT_EQ(RunToEnd(initializer.WaitForStoreInitialization(0, ready)), 1);
    EXPECT_TRUE(ready->value.succeeded);
    EXPECT_EQ(ready->value.error, "");
    EXPECT_FALSE(initializer.Status()->IsReady());
}

} // namespace
} // namespace fizzmere::purchases::iap
