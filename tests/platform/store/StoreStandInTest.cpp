/*
 * Plays a game's purchases against a store that runs in process, with a listener that logs each
 * callback as text. A test initializes the store, asks for a purchase and steps frames until the
 * dialog is answered, the product is charged and the listener receives it. Transactions are kept
 * in a book on disk, so an unfinished one comes back after a restart, a fetch or a restore. The
 * store's answer and initialization settings, or a presenter, decide how each request ends.
 */
#include "platform/store/StoreStandIn.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "platform/device/Activity.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere::platform {
namespace {

using testing::ElementsAre;

const std::string pouch = "com.velmoragames.fizzmere.iap.coinpack1";
const std::string chest = "com.velmoragames.fizzmere.iap.coinpack3";

/// Hears the store as the game does, and answers each delivery as told.
class Listener final : public IStoreListener
{
public:
    // Pending leaves a delivered transaction open until ConfirmPendingPurchase is called. Complete
    // finishes it with the delivery itself.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
    // Null until the store reports success, so a test must run Initialize before it calls Buy.
    Ref<IStoreController> controller;
    std::vector<std::string> heard;
    std::vector<StoreProduct> delivered;

    void OnInitialized(Ref<IStoreController> newController) override
    {
        controller = newController;
        heard.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason) override { heard.push_back(NameOf(reason)); }
    // The two overloads write different texts, so the log shows which of them the store called.
    // Only this one adds "init failed".
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override
    {
        heard.push_back("init failed " + NameOf(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override
    {
        heard.push_back("delivered " + product.definitionId);
        delivered.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason reason) override
    {
        heard.push_back(NameOf(reason));
    }
    // Adds the product id, unlike the overload above. An expected "UserCancelled " plus product
    // therefore also proves that the store used this overload.
    void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) override
    {
        heard.push_back(NameOf(description.reason) + " " + product.definitionId);
    }
};

class StoreStandInTest : public EngineTest
{
protected:
    StoreStandIn& store() { return StoreStandIn::Instance(); }
    Ref<Listener> listener = New<Listener>();

    // Asks for both products and runs two frames, because the answer comes in a later frame and
    // not from the call itself.
    void Initialize()
    {
        store().Initialize(listener, {{pouch}, {chest}});
        Step(2);
    }

    /// Runs the dialog out and the frame of its answer.
    void Buy(const std::string& product)
    {
        listener->controller->InitiatePurchase(product);
        // The dialog stays up for half a second, so 0.6 seconds is enough for its answer and the
        // frame that passes it on.
        StepSeconds(0.6f);
    }
};

TEST_F(StoreStandInTest, APurchaseCoversTheGameForHalfASecondThenChargesAndDeliversUntilConfirmed)
{
    std::vector<std::string> steps;
    // Subscribed before initialization, yet the list checked at the end starts with "dialog", so
    // initializing reports no step.
    store().StepReached.Subscribe([&](StoreStep step, const std::string&) { steps.push_back(NameOf(step)); });
    Initialize();
    listener->controller->InitiatePurchase(pouch);
    // At 0.45 seconds the dialog still covers the game and nothing is charged. The next 0.1 takes
    // it to 0.55, past the half second.
    StepSeconds(0.45f);
    EXPECT_TRUE(Activity::IsCovered());
    EXPECT_TRUE(Input::IsTaken());
    EXPECT_EQ(store().Charged(), 0);

    StepSeconds(0.1f);
    EXPECT_FALSE(Activity::IsCovered());
    ASSERT_EQ(listener->delivered.size(), 1u);
    const StoreProduct product = listener->delivered[0];
    EXPECT_EQ(store().Charged(), 1);
    EXPECT_EQ(store().Unconfirmed(), 1);

    // The receipt is what the game's transaction data reads.
    const Ref<JsonMap> payload = ParseJsonMap(ParseJsonMap(product.receipt)->GetString("Payload"));
    // JSON is nested as text here: the receipt holds Payload as a string, and that holds json as
    // another string, so each level needs its own parse.
    const Ref<JsonMap> purchase = ParseJsonMap(payload->GetString("json"));
    EXPECT_EQ(purchase->GetString("purchaseToken"), product.transactionId);
    EXPECT_TRUE(purchase->GetString("orderId").starts_with("GPA."));
    EXPECT_FALSE(payload->GetString("signature").empty());
    EXPECT_EQ(product.metadata.localizedPriceString, "0,99 €");

    listener->controller->ConfirmPendingPurchase(product);
    // Confirming only asks. The transaction stays open until the next frame, which gives the
    // separate steps "confirmation-asked" and "finished".
    EXPECT_EQ(store().Unconfirmed(), 1);
    Step();
    EXPECT_EQ(store().Unconfirmed(), 0);
    // Charged counts payments made, so finishing a transaction doesn't lower it.
    EXPECT_EQ(store().Charged(), 1);
    EXPECT_THAT(steps, ElementsAre("dialog", "charged", "delivered", "confirmation-asked", "finished"));

    // A second purchase of a consumable is a new transaction.
    Buy(pouch);
    ASSERT_EQ(listener->delivered.size(), 2u);
    EXPECT_NE(listener->delivered[1].transactionId, product.transactionId);
    EXPECT_EQ(store().Charged(), 2);
}

TEST_F(StoreStandInTest, TheBookOutlivesTheProcessAndItsUnfinishedTransactionsAreDeliveredAtEachInitialization)
{
    // The purchase is made and left unconfirmed in another process, so this one can learn of it
    // only from what was stored.
    RunInOwnProcess([] {
        Ref<Listener> first = New<Listener>();
        StoreStandIn::Instance().Initialize(first, {{pouch}});
        Step(2);
        first->controller->InitiatePurchase(pouch);
        StepSeconds(0.6f);
        EXPECT_EQ(StoreStandIn::Instance().Unconfirmed(), 1);
    });
    // The charge is already known before this process initializes the store.
    EXPECT_EQ(store().Charged(), 1);
    Initialize();
    Step();
    ASSERT_EQ(listener->delivered.size(), 1u);
    EXPECT_EQ(listener->delivered[0].definitionId, pouch);

    // The product is owned until its transaction is finished, and a fetch or a restore delivers it again.
    listener->controller->InitiatePurchase(pouch);
    Step();
    listener->controller->FetchAdditionalProducts({{pouch}}, nullptr, nullptr);
    Step(2);
    store().Restore();
    Step(2);
    // One delivery came from the initialization, one from the fetch and one from the restore. The
    // purchase tried in between was refused as a duplicate and added none.
    EXPECT_EQ(listener->delivered.size(), 3u);
    EXPECT_THAT(listener->heard, testing::Contains("DuplicateTransaction " + pouch));

    // With this answer the restored delivery closes the transaction without a call to
    // ConfirmPendingPurchase.
    listener->answer = PurchaseProcessingResult::Complete;
    store().Restore();
    Step(2);
    EXPECT_EQ(store().Unconfirmed(), 0);
}

TEST_F(StoreStandInTest, EachAnswerEndsTheDialogItsOwnWay)
{
    Initialize();
    const struct
    {
        StoreAnswer answer;
        std::string heard;
    } cases[] = {
        {StoreAnswer::Cancel, "UserCancelled"},
        {StoreAnswer::Fail, "PaymentDeclined"},
        {StoreAnswer::Defer, "PurchaseDeferred"},
    };
    // All three cases buy the same product, which works because a cancelled or failed purchase
    // leaves nothing behind. Defer has to come last, since it blocks the product for later
    // purchases.
    for (const auto& [answer, heard] : cases)
    {
        store().answer = answer;
        Buy(chest);
        EXPECT_EQ(listener->heard.back(), heard + " " + chest);
        EXPECT_FALSE(Activity::IsCovered());
    }
    EXPECT_EQ(store().Charged(), 0);
    // Only the deferred purchase is left waiting, and it isn't charged until it is approved.
    EXPECT_EQ(store().Awaiting(), 1);

    // A deferred payment blocks its product until it is approved, and then arrives by itself.
    store().answer = StoreAnswer::Approve;
    Buy(chest);
    EXPECT_EQ(listener->heard.back(), "ExistingPurchasePending " + chest);
    store().ApproveDeferred();
    Step();
    EXPECT_EQ(listener->heard.back(), "delivered " + chest);
    EXPECT_EQ(store().Charged(), 1);

    store().answer = StoreAnswer::Hold;
    Buy(pouch);
    // A held dialog has no time limit: after 5.6 seconds in all it still covers the game, until
    // AnswerHeld closes it.
    StepSeconds(5);
    EXPECT_TRUE(Activity::IsCovered());
    EXPECT_TRUE(store().AnswerHeld(StoreAnswer::Approve));
    Step();
    EXPECT_EQ(listener->heard.back(), "delivered " + pouch);
    // With no dialog held any more there is nothing to answer, and the call returns false.
    EXPECT_FALSE(store().AnswerHeld(StoreAnswer::Approve));
}

TEST_F(StoreStandInTest, APresenterAsksThePlayerInsteadOfTheScript)
{
    Initialize();
    std::vector<std::string> shown;
    // The presenter captures this by reference, so each Buy gets the value set just before it. An
    // empty value counts as a cancel.
    std::optional<std::string> pressed = "Pay later";
    StoreStandIn::SetPresenter(
        [&](const std::string& title, const std::string&, const std::vector<std::string>& buttons) {
            shown.push_back(title);
            EXPECT_THAT(buttons, ElementsAre("Buy", "Pay later", "Cancel"));
            return pressed;
        });
    Buy(pouch);
    // The pouch is now waiting for its deferred payment, so the remaining purchases use the chest.
    pressed = std::nullopt;
    Buy(chest);
    pressed = "Buy";
    Buy(chest);
    // The presenter refers to local variables of this test, so it must be removed before they go
    // out of scope.
    StoreStandIn::SetPresenter(nullptr);
    EXPECT_THAT(shown, ElementsAre("Pouch of Coins", "Chest of Coins", "Chest of Coins"));
    EXPECT_THAT(listener->heard,
                testing::IsSupersetOf({"PurchaseDeferred " + pouch, "UserCancelled " + chest, "delivered " + chest}));
    EXPECT_EQ(store().Awaiting(), 1);
}

TEST_F(StoreStandInTest, TheStoreRefusesWhatItCannotSellAndAnswersItsInitializationAsTold)
{
    store().initialization = StoreInitialization::Fail;
    store().Initialize(listener, {{pouch}, {"com.velmoragames.fizzmere.iap.unknown"}});
    // Called on the store itself because the listener has no controller yet. The request is
    // refused, and the refusal arrives after the failed initialization.
    store().InitiatePurchase(pouch);
    Step(2);
    EXPECT_THAT(listener->heard, ElementsAre("init failed PurchasingUnavailable", "PurchasingUnavailable " + pouch));

    store().initialization = StoreInitialization::Silent;
    store().Initialize(listener, {{pouch}});
    StepSeconds(30);
    // A silent store calls neither success nor failure, so after 30 seconds the log still holds
    // just the two earlier entries.
    EXPECT_EQ(listener->heard.size(), 2u);

    store().initialization = StoreInitialization::Ok;
    store().Initialize(listener, {{pouch}, {"com.velmoragames.fizzmere.iap.unknown"}});
    Step();
    // The unknown product is left out of the list, and the initialization still succeeds with the
    // other one.
    ASSERT_EQ(store().Products().size(), 1u);
    EXPECT_EQ(store().Products()[0].metadata.localizedPrice, "0.99");
    EXPECT_FALSE(store().Gift("com.velmoragames.fizzmere.iap.unknown"));
    store().InitiatePurchase("com.velmoragames.fizzmere.iap.unknown");
    // The chest was in none of this test's product lists, so a gift needs only a product that the
    // store knows.
    EXPECT_TRUE(store().Gift(chest));
    Step();
    EXPECT_THAT(listener->heard, testing::Contains("ProductUnavailable com.velmoragames.fizzmere.iap.unknown"));
    EXPECT_EQ(listener->heard.back(), "delivered " + chest);
}

TEST_F(StoreStandInTest, ADamagedBookIsSetAsideAndTheStoreStartsAnew)
{
    Files::CreateFolder(Folders::Data() / "store-account");
    // The closing brace is missing, so the text can't be parsed. It is written before this test
    // first calls the store, which then counts no charges and keeps the damaged text under a new
    // name.
    Files::Write(Folders::Data() / "store-account" / "transactions.json", "{\"transactions\": 3");
    EXPECT_EQ(store().Charged(), 0);
    EXPECT_TRUE(Files::Exists(Folders::Data() / "store-account" / "transactions.json.damaged-1"));
}

} // namespace
} // namespace fizzmere::platform
