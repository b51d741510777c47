#include "core/Error.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/Activity.h"
#include "platform/store/StoreStandIn.h"
#include "purchases/store/EngineIAPService.h"
#include "purchases/store/EngineIAPStore.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/Products.h"
#include "purchases/store/Store.h"
#include "purchases/store/Timeout.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/purchases/store/StoreTestDoubles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere::purchases::iap {
namespace {

using platform::StoreAnswer;
using platform::StoreStandIn;
using testing::ElementsAre;

// The configuration holds short names and the store full ones, so "coinpack1" is bought as
// "com.velmoragames.fizzmere.iap.coinpack1". The prefix has to stay above the two names built from
// it, since globals of one source file are initialized in the order of their definition.
const std::string prefix = "com.velmoragames.fizzmere.iap.";
const std::string pouch = prefix + "coinpack1";
const std::string chest = prefix + "coinpack3";

/// The adapter as the store composes it, over this process's stand-in store.
class EngineIAPTest : public EngineTest
{
protected:
    // The members below are built by their own initializers before this body runs, so the products
    // and the listener already exist here.
    EngineIAPTest()
    {
        products->UpdateFromConfig(IAPConfig{{doubles::Configured("coinpack1"), doubles::Configured("coinpack3")}});
        listener->PurchaseSucceededEvent.Subscribe([this](const PurchaseEventData& data) {
            // The session id is whatever was active at the delivery. Outside a purchase it is
            // empty and the entry ends with "in ''".
            heard.push_back(data.productIdentifier + " in '" + data.sessionId + "'");
        });
    }

    static StoreStandIn& Stand() { return StoreStandIn::Instance(); }

    Result WaitForInitialization(int* frames = nullptr)
    {
        const auto result = New<EnumeratorResult<Result>>();
        // The limit is in seconds. RunToEnd gives the number of frames the routine took, where 0
        // means that it ended in its first step.
        const int taken = RunToEnd(initializer->WaitForStoreInitialization(15, result));
        if (frames)
            *frames = taken;
        return result->value;
    }

    // Searches the configured products by full identifier, whether or not the store has confirmed
    // them. An unknown name throws, so a misspelt test fails here and not later on a null product.
    Ref<InAppProduct> Product(const std::string& identifier) const
    {
        for (const Ref<InAppProduct>& product : products->GetConfigDefinedProducts())
            if (product->Identifier() == identifier)
                return product;
        throw Error("No product " + identifier);
    }

    /// Starts a purchase on a fiber of its own, as the purchaser does, with the session's id active meanwhile.
    Ref<Fiber> StartPurchase(const std::string& identifier, Ref<EnumeratorResult<PurchaseResult>> result)
    {
        const auto session = New<PurchaseSession>(Product(identifier));
        // Set before the fiber is made, because a new fiber runs its first step at once and a
        // delivery in that step must already find the session.
        activeSessionId->Set(session->Id());
        sessionIds.push_back(session->Id());
        return New<Fiber>(factory->CreatePurchaseRequest()->Execute(session, std::move(result)));
    }

    // Steps frames until the request has ended, then clears the active session, so deliveries that
    // come later are heard without an id.
    PurchaseResult Buy(const std::string& identifier)
    {
        const auto result = New<EnumeratorResult<PurchaseResult>>();
        const Ref<Fiber> fiber = StartPurchase(identifier, result);
        // An ASSERT cannot stand here, as it returns without a value. If the fiber never ends, the
        // test is marked as failed and goes on with the result as it then is.
        EXPECT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
        activeSessionId->Set(std::nullopt);
        return result->value;
    }

    // Members are initialized in the order of declaration: the service needs the logger, and the
    // three objects after it need the service. Moving one above what it takes would hand it a Ref
    // that is not yet built.
    Ref<IIAPLogger> logger = New<IAPLogger>();
    Ref<Products> products = New<Products>();
    Ref<ActiveSessionId> activeSessionId = New<ActiveSessionId>();
    Ref<EngineIAPService> service = New<EngineIAPService>(logger);
    Ref<EngineIAPStoreInitializer> initializer = New<EngineIAPStoreInitializer>(service, products, logger);
    Ref<EngineIAPStoreRequestFactory> factory = New<EngineIAPStoreRequestFactory>(service, products, logger);
    Ref<EngineIapStoreEventListener> listener = New<EngineIapStoreEventListener>(service, activeSessionId);
    std::vector<std::string> heard;
    std::vector<std::string> sessionIds;
};

TEST_F(EngineIAPTest, TheInitializationWaitSucceedsOnceTheStoreAnswersAndAtOnceAfterThat)
{
    int frames = 0;
    EXPECT_TRUE(WaitForInitialization(&frames).succeeded);
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(service->IsInitialized());

    // The service is initialized by now, so the second wait ends in its first step: 0 frames, and
    // no error at all rather than an empty text.
    const Result again = WaitForInitialization(&frames);
    EXPECT_TRUE(again.succeeded);
    EXPECT_EQ(again.error, std::nullopt);
    EXPECT_EQ(frames, 0);
}

TEST_F(EngineIAPTest, AnAnswerInTheFrameAfterATimeOutStillCounts)
{
    const auto result = New<EnumeratorResult<Result>>();
    // A limit of 0 seconds is over after one frame, but the store's answer came in that same
    // frame. The wait has to look at the answer before it reports a time-out, or this would fail.
    EXPECT_EQ(RunToEnd(initializer->WaitForStoreInitialization(0, result)), 1);
    EXPECT_TRUE(result->value.succeeded);
}

TEST_F(EngineIAPTest, ADeliveryOutsideAPurchaseWithoutReceiptOrTransactionRaisesNothingAndStaysPending)
{
    int raised = 0;
    service->OnPurchaseSucceededEvent.Subscribe([&](const Ref<ITransactionData>&) { ++raised; });
    // Each of the first two calls lacks something: this one has the receipt flag but neither
    // receipt text nor transaction id, the next has an id but no receipt. Neither may raise the
    // event.
    EXPECT_EQ(service->ProcessPurchase({.definitionId = pouch, .hasReceipt = true}),
              platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(service->ProcessPurchase({.definitionId = pouch, .transactionId = "t"}),
              platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(raised, 0);
    // A complete delivery raises the event, yet the answer is still Pending. The confirmation
    // comes later, when the transaction is taken.
    EXPECT_EQ(
        service->ProcessPurchase({.definitionId = pouch, .hasReceipt = true, .receipt = "{}", .transactionId = "t"}),
        platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(raised, 1);
}

TEST_F(EngineIAPTest, ASilentStoreTimesOutInFrameTimeAndAFailingOneGivesItsReason)
{
    Stand().initialization = platform::StoreInitialization::Silent;
    int frames = 0;
    const Result silent = WaitForInitialization(&frames);
    EXPECT_FALSE(silent.succeeded);
    EXPECT_EQ(silent.error, "Initialization timed out.");
    // 15 seconds at 60 frames a second make 900 frames, so 898 to 902 pass. The limit runs on the
    // time of the stepped frames.
    EXPECT_NEAR(frames, 15 * 60, 2);

    Stand().initialization = platform::StoreInitialization::Fail;
    // The error joins the name of the reason and the store's message with " - ".
    EXPECT_EQ(WaitForInitialization().error, "PurchasingUnavailable - The store cannot be reached.");
    EXPECT_FALSE(service->IsInitialized());

    // Every wait while it is not initialized starts another initialization.
    Stand().initialization = platform::StoreInitialization::Ok;
    EXPECT_TRUE(WaitForInitialization().succeeded);
}

TEST_F(EngineIAPTest, ABoughtProductIsLeftPendingAtTheStoreUntilItsGoodsAreOnDisk)
{
    ASSERT_TRUE(WaitForInitialization().succeeded);
    const PurchaseResult bought = Buy(pouch);
    EXPECT_EQ(bought.status, PurchaseStatus::Succeeded);
    EXPECT_EQ(bought.error, "");
    EXPECT_EQ(bought.sessionId, sessionIds.back());
    EXPECT_EQ(bought.transactionData->ProductId(), pouch);
    EXPECT_FALSE(bought.transactionData->Id().empty());
    EXPECT_TRUE(bought.transactionData->OrderId()->starts_with("GPA."));
    EXPECT_THAT(heard, ElementsAre(pouch + " in '" + sessionIds.back() + "'"));
    // Paid but not confirmed: the store goes on holding the purchase until the transaction is
    // taken below.
    EXPECT_EQ(Stand().Unconfirmed(), 1);

    // The resume from the store's dialog is not the app coming back.
    EXPECT_FALSE(platform::Activity::IsCovered());

    // Take marks the id as taken at once, while the store gets its confirmation within the next
    // two frames; hence the steps before the count falls to 0. The charge stays at 1, as
    // confirming does not pay again.
    DeliveredTransactions::Take(bought.transactionData);
    EXPECT_TRUE(DeliveredTransactions::WasTaken(bought.transactionData->Id()));
    Step(2);
    EXPECT_EQ(Stand().Unconfirmed(), 0);
    EXPECT_EQ(Stand().Charged(), 1);
}

TEST_F(EngineIAPTest, EachRefusalEndsTheRequestWithItsStatusAndABlockedProductIsDeliveredAgain)
{
    ASSERT_TRUE(WaitForInitialization().succeeded);
    const struct
    {
        StoreAnswer answer;
        PurchaseStatus status;
        std::string error;
    } cases[] = {
        {StoreAnswer::Cancel, PurchaseStatus::Cancelled, "The player cancelled the purchase."},
        {StoreAnswer::Fail, PurchaseStatus::Failed, "The payment was declined."},
        {StoreAnswer::Defer, PurchaseStatus::Deferred, "The payment waits for an approval."},
        {StoreAnswer::Approve, PurchaseStatus::AnotherPurchaseInProgress, "A purchase of it is still pending."},
    };
    for (const auto& [answer, status, error] : cases)
    {
        Stand().answer = answer;
        const PurchaseResult refused = Buy(chest);
        EXPECT_EQ(refused.status, status) << error;
        EXPECT_EQ(refused.error, error);
        // A refusal carries transaction data too, with an empty id, so the result can be read
        // without a null check.
        EXPECT_EQ(refused.transactionData->Id(), "");
    }
    // The refusal of a pending product asks for the products again, which delivers nothing unpaid.
    Step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Stand().Charged(), 0);

    // An owned, unconfirmed product: the store refuses it as a duplicate and, once asked again for the products,
    // delivers what stood in the way outside any session.
    Stand().ApproveDeferred();
    Step(2);
    ASSERT_EQ(heard.size(), 1u);
    // The answer is still Approve from the last case. The purchase fails because the chest is
    // already paid for and unconfirmed, and StatusOf turns a duplicate transaction into Failed.
    EXPECT_EQ(Buy(chest).status, PurchaseStatus::Failed);
    Step(3);
    // Buy cleared the session before these frames, so the repeated delivery has no id. With the id
    // still set it would be heard under the refused purchase.
    EXPECT_THAT(heard, ElementsAre(chest + " in ''", chest + " in ''"));
}

TEST_F(EngineIAPTest, AnotherProductsDeliveryDuringAPurchaseTakesTheDeferredPathOnly)
{
    ASSERT_TRUE(WaitForInitialization().succeeded);
    // Hold keeps the purchase unanswered, which leaves time for another product to arrive in the
    // middle of it.
    Stand().answer = StoreAnswer::Hold;
    const auto result = New<EnumeratorResult<PurchaseResult>>();
    const Ref<Fiber> fiber = StartPurchase(pouch, result);
    StepSeconds(1);
    ASSERT_TRUE(Stand().Gift(chest));
    Step(2);
    // The request goes on waiting, since the chest is not the product it asked for. Ending here
    // would report the pouch as bought before it was paid.
    EXPECT_FALSE(fiber->IsTerminated());
    // The listener adds the active session to whatever is delivered, so the chest is heard under
    // the pouch's session.
    EXPECT_THAT(heard, ElementsAre(chest + " in '" + sessionIds.back() + "'"));

    ASSERT_TRUE(Stand().AnswerHeld(StoreAnswer::Approve));
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_EQ(result->value.status, PurchaseStatus::Succeeded);
    EXPECT_EQ(result->value.transactionData->ProductId(), pouch);
}

TEST_F(EngineIAPTest, AProductsRequestGivesEveryProductTheStoreKnowsWithItsDetails)
{
    ASSERT_TRUE(WaitForInitialization().succeeded);
    const auto result = New<EnumeratorResult<RequestProductsResult>>();
    // Ends in 0 frames, as the details are already there after the initialization. The identifiers
    // passed in do not filter the answer: one is asked for and two come back.
    EXPECT_EQ(RunToEnd(factory->CreateProductsRequest()->Execute({pouch}, result)), 0);
    ASSERT_TRUE(result->value.succeeded);
    EXPECT_EQ(result->value.error, "");
    ASSERT_EQ(result->value.storeProductsReceived.size(), 2u);
    const ProductStoreInfo& first = result->value.storeProductsReceived[0];
    EXPECT_EQ(first.productIdentifier, pouch);
    // This price has a dot and can be parsed as a number, while the formatted one is the store's
    // own text for display. The symbol stays empty; the currency is told by its code.
    EXPECT_EQ(first.price, "0.99");
    EXPECT_EQ(first.currencySymbol, "");
    EXPECT_EQ(first.currencyCode, "EUR");
    EXPECT_EQ(first.formattedPrice, "0,99 €");
    EXPECT_EQ(first.title, "Pouch of Coins");
}

TEST(EngineIAPServiceTest, MapsProductTypesAndFailureReasons)
{
    using platform::PurchaseFailureReason;
    using platform::StoreProductType;
    EXPECT_EQ(EngineIAPService::ProductTypeOf("Non-Consumable"), StoreProductType::NonConsumable);
    EXPECT_EQ(EngineIAPService::ProductTypeOf("Auto-Renewable Subscription"), StoreProductType::Subscription);
    EXPECT_EQ(EngineIAPService::ProductTypeOf("Consumable"), StoreProductType::Consumable);
    // A type that is not recognized, the empty one included, counts as consumable.
    EXPECT_EQ(EngineIAPService::ProductTypeOf("Gift"), StoreProductType::Consumable);
    EXPECT_EQ(EngineIAPService::ProductTypeOf(""), StoreProductType::Consumable);

    EXPECT_EQ(EngineIAPService::StatusOf(PurchaseFailureReason::ExistingPurchasePending),
              PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_EQ(EngineIAPService::StatusOf(PurchaseFailureReason::UserCancelled), PurchaseStatus::Cancelled);
    EXPECT_EQ(EngineIAPService::StatusOf(PurchaseFailureReason::PurchaseDeferred), PurchaseStatus::Deferred);
    // Failed takes in reasons without a status of their own, such as a duplicate or a declined
    // payment.
    EXPECT_EQ(EngineIAPService::StatusOf(PurchaseFailureReason::DuplicateTransaction), PurchaseStatus::Failed);
    EXPECT_EQ(EngineIAPService::StatusOf(PurchaseFailureReason::PaymentDeclined), PurchaseStatus::Failed);
}

// A clock that stands still until a test moves it, which lets a limit be checked to the
// millisecond.
class SteppedClock final : public runtime::IVelmoraDateTime
{
public:
    DateTime UtcNow() const override { return now; }
    DateTime now = DateTime::UnixEpoch();
};

TEST(TimeoutTest, TimesOutOnlyPastItsLimitAndBeforeAnyCountDown)
{
    const auto clock = New<SteppedClock>();
    Timeout timeout(clock);
    // A timeout that was never started counts as run out, so a caller has to start the count
    // before it waits on it.
    EXPECT_TRUE(timeout.TimedOut());
    timeout.CountDownSeconds(1.5f);
    clock->now = clock->now.AddMilliseconds(1500);
    // Exactly 1500 ms after the start is still within the limit; 1501 ms is past it. The value 1.5
    // is exact as a float, so rounding does not blur this edge.
    EXPECT_FALSE(timeout.TimedOut());
    clock->now = clock->now.AddMilliseconds(1);
    EXPECT_TRUE(timeout.TimedOut());
    // Counting down again starts from the clock's present time: the new limit ends at 1501 + 1500
    // = 3001 ms.
    timeout.CountDownSeconds(1.5f);
    EXPECT_FALSE(timeout.TimedOut());
}

} // namespace
} // namespace fizzmere::purchases::iap
