/*
 * Checks the small value types around the store by themselves, without booting the game. Each test
 * builds its own objects and shares no state with the others. Receipts go in as text and are read
 * back through getters, while the other tests convert, set or merge a value and compare the
 * outcome.
 */
#include "purchases/store/StoreContracts.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/PurchaseResults.h"
#include "purchases/store/TransactionData.h"

#include <gmock/gmock.h>

namespace fizzmere::purchases::iap {
namespace {

using testing::Optional;

TEST(TransactionData, ReadsAnAndroidReceiptWhosePayloadIsJsonText)
{
    // The receipt nests JSON as text twice, so it is built from the inside out: purchase is a
    // string in the payload, and the payload is a string in the receipt. The id is the purchase
    // token, not the order id, and the product id is the constructor argument, not the "p" in the
    // receipt.
    const std::string purchase = R"({"orderId":"GPA.1234","purchaseToken":"token-7","productId":"p"})";
    const std::string payload = WriteJson(Any(JsonMap::Of({{"json", purchase}, {"signature", "c2lnbg=="}})));
    const std::string receipt = WriteJson(Any(JsonMap::Of({{"Store", "GooglePlay"}, {"Payload", payload}})));
    const auto data = New<GooglePlayTransactionData>("a.b.iap.p", receipt);
    EXPECT_EQ(data->ProductId(), "a.b.iap.p");
    EXPECT_EQ(data->Id(), "token-7");
    EXPECT_EQ(data->Receipt(), purchase);
    EXPECT_THAT(data->Info(), Optional(purchase)) << "the same text as the receipt";
    EXPECT_EQ(data->Signature(), "c2lnbg==");
    EXPECT_THAT(data->OrderId(), Optional(std::string("GPA.1234")));
}

TEST(TransactionData, AReceiptThatLacksMembersReadsAsEmptyWithoutAnOrderId)
{
    // The third receipt has a payload with an empty purchase and no signature; in the fourth the
    // payload is a number instead of text.
    for (const std::string receipt : {"", "not json", R"({"Payload":"{\"json\":\"{}\"}"})", R"({"Payload":3})"})
    {
        const auto data = New<GooglePlayTransactionData>("p", receipt);
        EXPECT_EQ(data->Id(), "") << receipt;
        EXPECT_EQ(data->Signature(), "") << receipt;
        EXPECT_EQ(data->OrderId(), std::nullopt) << receipt;
    }

    // Unlike a receipt without an order id, which gives nullopt, the empty transaction has an
    // order id that is present but blank.
    const auto empty = New<EmptyTransactionData>();
    EXPECT_EQ(empty->Id(), "");
    EXPECT_THAT(empty->OrderId(), Optional(std::string()));
    EXPECT_EQ(PurchaseResult{}.transactionData->Id(), "") << "an unset result carries an empty transaction";
    EXPECT_EQ(PurchaseResult{}.status, PurchaseStatus::Failed) << "and never reads as paid";
}

TEST(PurchaseResults, AnInitializationResultBecomesAResult)
{
    const Result ready = ToIResult(New<InitializationSucceededResult>());
    EXPECT_TRUE(ready.succeeded);
    EXPECT_EQ(ready.error, std::nullopt);

    const Result failed = ToIResult(New<InitializationFailedResult>("No store"));
    EXPECT_FALSE(failed.succeeded);
    EXPECT_THAT(failed.error, Optional(std::string("No store")));

    EXPECT_THAT([] { ToIResult(nullptr); }, testing::ThrowsMessage<Error>("Unknown result type"));
}

TEST(ActiveSessionId, ReadsEmptyUnlessAnIdIsSet)
{
    ActiveSessionId id;
    EXPECT_EQ(id.SessionId(), "");
    id.Set("abc");
    EXPECT_EQ(id.SessionId(), "abc");
    id.Set(std::nullopt);
    EXPECT_EQ(id.SessionId(), "");
    id.Set("");
    EXPECT_EQ(id.SessionId(), "");
}

TEST(PayingUserMerge, OncePayingAlwaysPaying)
{
    struct Case
    {
        bool local, newest;
        std::optional<bool> last;
        bool merged;
    };
    // The merged flag is the OR of all three states. In the first case only the last state is
    // paying, and false, false, true still merges to true. A missing last state goes in as a null
    // pointer and counts as not paying.
    for (const Case& c :
         {Case{false, false, true, true}, Case{false, false, false, false}, Case{false, false, std::nullopt, false},
          Case{true, false, std::nullopt, true}, Case{false, true, false, true}})
    {
        PersistableState local, newest, last;
        local.isPayingUser = c.local;
        newest.isPayingUser = c.newest;
        last.isPayingUser = c.last.value_or(false);
        local.MergeFromOther(newest, c.last ? &last : nullptr);
        EXPECT_EQ(local.isPayingUser, c.merged) << c.local << c.newest << c.last.value_or(false);
    }
}

} // namespace
} // namespace fizzmere::purchases::iap
