/*
 * Runs the store, its purchaser, its reporter and the please-wait flow against scripted platform
 * answers in a booted game. The fixture wires one store per test out of doubles, and a purchase
 * goes from the store through initialization and product details to the purchaser and the scripted
 * request. Tests read its effects from shared recorders: event names in order, active products,
 * completions and the session id. Tests that look at the middle of a purchase hold the scripted
 * answer and step a fiber, and one test uses a separate process to look at what is on disk.
 */
#include "purchases/store/Store.h"

#include "analytics/external/ExternalAnalytics.h"
#include "core/text/Pattern.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/store/AnalyticsReporter.h"
#include "purchases/store/DeferredPurchases.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/ProductUpdater.h"
#include "purchases/store/Products.h"
#include "purchases/store/ProgressView.h"
#include "purchases/store/PurchaseFlow.h"
#include "purchases/store/Purchaser.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/purchases/store/StoreTestDoubles.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::purchases::iap {
namespace {

using namespace doubles;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Writes what reaches the relay among the analytics events, as "relay NAME".
class RelayRecorder final : public analytics::IExternalAnalytics
{
public:
    explicit RelayRecorder(Ref<RecordingAnalytics> analytics) : analytics(std::move(analytics)) {}

    void RegisterListener(Ref<analytics::IExternalAnalyticsListener>) override {}
    void Track(const std::string& eventName, const Any& value) override
    {
        // Both channels write to one list, which lets a test check the order of relay events among
        // the analytics events.
        analytics->events.push_back({"relay " + eventName});
        // The tracked value must hold an InAppPurchaseDTO, for the first purchase as well as for
        // the ordinary one.
        records.push_back(*value.TryGet<analytics::InAppPurchaseDTO>());
    }

    Ref<RecordingAnalytics> analytics;
    std::vector<analytics::InAppPurchaseDTO> records;
};

class StoreTest : public BootedGameTest
{
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        // The user settings come from the booted game, so the boot precedes everything that is
        // built from them.
        BootGame();
        userSettings = Built<player_state::IUserSettings>();
        purchaser = New<Purchaser>(requests, reporter, userSettings);
        store = New<Store>(initializer, purchaser, updater, New<User>(userSettings), reporter, activePurchases,
                           completions, activeSessionId);
        // Three products are configured but the store's answer holds only two, so "gone" never
        // gets store details.
        products->UpdateFromConfig({{Configured("coins"), Configured("bag", 19.99), Configured("gone")}});
        requests->productsAnswer.storeProductsReceived = {StoreInfo(Full("coins")), StoreInfo(Full("bag"), "19.99")};
        requests->purchaseAnswer = {.status = PurchaseStatus::Succeeded,
                                    .transactionData = New<GooglePlayTransactionData>(Full("coins"), "")};
        // Each test starts with a player who has not paid; otherwise the first-purchase event
        // would be missing.
        userSettings->GetSettings<PersistableState>()->isPayingUser = false;
        store->PurchaseSucceededEvent.Subscribe(
            [this](const SucceededPurchase& purchase) { succeeded.push_back(purchase); });
        // Cleared last, so that a test's list starts with its own first event.
        analytics->events.clear();
    }

    // The store knows products by prefix plus short name. Tests pass the short name to the helpers
    // and compare with the full one.
    static std::string Full(const std::string& identifier)
    {
        return InAppProductVelmoraInfo::IdentifierPrefix() + identifier;
    }

    // Returns null for a name that is not configured.
    Ref<InAppProduct> Product(const std::string& identifier) const
    {
        for (const Ref<InAppProduct>& product : products->GetConfigDefinedProducts())
            if (product->Identifier() == Full(identifier))
                return product;
        return nullptr;
    }

    // Runs the purchase to its end, so it must not be called while holdPurchase is set: the
    // scripted request would never answer.
    PurchaseResult Buy(const std::string& identifier = "coins", std::string economyChangeId = "change-1")
    {
        const auto result = New<EnumeratorResult<PurchaseResult>>();
        RunToEnd(store->Purchase(Product(identifier), result, std::move(economyChangeId)));
        return result->value;
    }

    // Reads the last event of that name, and reads the parameter as text, so numbers and flags
    // compare as "99" and "True".
    std::string Logged(std::string_view event, std::string_view parameter) const
    {
        return analytics->Last(event).Get(parameter).ToString();
    }

    Ref<player_state::IUserSettings> userSettings;
    // Members are initialized in the order of their declaration. The relay takes analytics, the
    // reporter takes analytics, products and relay, and the updater takes requests and products,
    // so these must stay above their users.
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<RelayRecorder> relay = New<RelayRecorder>(analytics);
    Ref<Products> products = New<Products>();
    Ref<ScriptedInitializer> initializer = New<ScriptedInitializer>();
    Ref<ScriptedRequests> requests = New<ScriptedRequests>();
    Ref<AnalyticsReporter> reporter = New<AnalyticsReporter>("google", analytics, products, relay,
                                                             New<runtime::SystemInfo>(), CurrencyCodeAndPrice{});
    // Stays empty until SetUp, as the purchaser and the store need settings that exist only after
    // the boot.
    Ref<Purchaser> purchaser;
    Ref<ProductUpdater> updater = New<ProductUpdater>(requests, products, New<StepTimeout>(), New<IAPLogger>());
    Ref<MemoryActivePurchases> activePurchases = New<MemoryActivePurchases>();
    Ref<RecordingCompletions> completions = New<RecordingCompletions>();
    Ref<ActiveSessionId> activeSessionId = New<ActiveSessionId>();
    Ref<Store> store;
    std::vector<SucceededPurchase> succeeded;
};

TEST_F(StoreTest, AFirstPurchaseIsReportedStepByStepAndMakesThePlayerPaying)
{
    std::vector<std::string> activeDuringPurchase;
    // Holding the answer freezes the purchase after the request, the only time when the session
    // and the active product can both be seen.
    requests->holdPurchase = true;
    const auto result = New<EnumeratorResult<PurchaseResult>>();
    const auto fiber = New<Fiber>(store->Purchase(Product("coins"), result, "change-1"));
    ASSERT_TRUE(StepUntil([&] { return requests->purchaseRequests == 1; }));
    EXPECT_TRUE(store->IsSessionActive());
    EXPECT_THAT(activePurchases->identifiers, ElementsAre(Full("coins")));
    const std::string sessionId = activeSessionId->SessionId();
    // The session id is a lowercase hexadecimal GUID in groups of 8, 4, 4, 4 and 12 digits.
    EXPECT_TRUE(Pattern("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").IsMatch(sessionId))
        << sessionId;

    requests->holdPurchase = false;
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_EQ(result->value.status, PurchaseStatus::Succeeded);
    EXPECT_EQ(result->value.sessionId, sessionId);
    // The relay hears of the first purchase before the success is reported, and of the payment
    // itself last.
    EXPECT_THAT(analytics->Names(), ElementsAre("purchaseStarted", "relay first_purchase", "purchaseSucceeded",
                                                "unvalidatedTransaction", "relay in_app_purchase"));
    for (const std::string event : {"purchaseStarted", "purchaseSucceeded", "unvalidatedTransaction"})
        EXPECT_EQ(Logged(event, "PurchaseSessionId"), sessionId) << event;
    EXPECT_EQ(Logged("unvalidatedTransaction", "EconomyChangeId"), "change-1");
    EXPECT_EQ(Logged("unvalidatedTransaction", "IAPProvider"), "google");
    EXPECT_EQ(Logged("unvalidatedTransaction", "TransactionName"), "IAP - Store title");
    EXPECT_EQ(Logged("unvalidatedTransaction", "ValidateTransaction"), "True");
    // Prices are logged in hundredths: the configured 0.99 becomes 99.
    EXPECT_EQ(Logged("purchaseStarted", "Price"), "99");
    EXPECT_EQ(Logged("purchaseStarted", "LocalCurrencyCode"), "") << "before the store has told its details";
    EXPECT_EQ(Logged("purchaseSucceeded", "LocalCurrencyCode"), "EUR");

    EXPECT_TRUE(userSettings->GetSettings<PersistableState>()->isPayingUser);
    // Success ends the wait for a delivery, so the product leaves the active list.
    EXPECT_THAT(activePurchases->identifiers, IsEmpty());
    ASSERT_EQ(completions->completed.size(), 1u);
    EXPECT_EQ(completions->completed[0].first, Full("coins"));
    ASSERT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(succeeded[0].fullIdentifer, Full("coins"));
    EXPECT_EQ(succeeded[0].price, 0.99f);
    EXPECT_EQ(succeeded[0].sessionId, sessionId);
    EXPECT_FALSE(store->IsSessionActive());
    EXPECT_EQ(activeSessionId->SessionId(), "");

    analytics->events.clear();
    EXPECT_EQ(Buy().status, PurchaseStatus::Succeeded);
    EXPECT_THAT(analytics->Names(),
                ElementsAre("purchaseStarted", "purchaseSucceeded", "unvalidatedTransaction", "relay in_app_purchase"))
        << "a paying player makes no first purchase";
    EXPECT_NE(Logged("purchaseStarted", "PurchaseSessionId"), sessionId) << "each purchase has its own session";
}

TEST_F(StoreTest, ASecondPurchaseWhileOneRunsIsRefusedWithoutAWord)
{
    const auto first = New<EnumeratorResult<PurchaseResult>>();
    const auto second = New<EnumeratorResult<PurchaseResult>>();
    // Creating the fiber already runs the purchase up to its first wait, so the store is busy
    // before the next line.
    const auto fiber = New<Fiber>(store->Purchase(Product("coins"), first, ""));
    EXPECT_EQ(RunToEnd(store->Purchase(Product("bag"), second, "")), 0);
    EXPECT_EQ(second->value.status, PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_EQ(second->value.error, "In App Purchase already in progress.");
    // A refused purchase never opens a session, so it has neither an id nor an event of its own.
    EXPECT_EQ(second->value.sessionId, "");
    EXPECT_EQ(second->value.transactionData->Id(), "");
    EXPECT_THAT(analytics->Names(), ElementsAre("purchaseStarted"));

    // The refusal must leave the running purchase alone, which still ends in success.
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_EQ(first->value.status, PurchaseStatus::Succeeded);
}

TEST_F(StoreTest, AStoreThatIsNotReadyFailsThePurchaseBeforeAnythingIsActive)
{
    // A silent initializer waits out the timeout that the store gives it. The 15 seconds are game
    // time, which passes as frames are stepped.
    initializer->silent = true;
    const DateTime start = Clock::UtcNow();
    PurchaseResult result = Buy();
    EXPECT_GE((Clock::UtcNow() - start).TotalSeconds(), 15.0);
    EXPECT_EQ(result.status, PurchaseStatus::Failed);
    EXPECT_EQ(result.error, "Initialization timed out.");
    EXPECT_EQ(Logged("purchaseFailed", "Error"), "Initialization timed out.");
    EXPECT_EQ(Logged("purchaseFailed", "PurchaseSessionId"), result.sessionId);

    initializer->silent = false;
    // Now the store initializes and answers, but with a product nobody asked for, so the wait for
    // the details of "coins" runs out instead.
    requests->productsAnswer.storeProductsReceived = {StoreInfo("elsewhere")};
    result = Buy();
    EXPECT_EQ(result.error, "Timed out. Failed to request product data from In App Purchase provider.");
    EXPECT_THAT(analytics->Names(),
                ElementsAre("purchaseStarted", "purchaseFailed", "purchaseStarted", "purchaseFailed"));

    // Both failures come before the platform is asked, so there is nothing to undo: no active
    // product, no completion and no paying flag.
    EXPECT_EQ(requests->purchaseRequests, 0);
    EXPECT_THAT(activePurchases->identifiers, IsEmpty());
    EXPECT_THAT(completions->completed, IsEmpty());
    EXPECT_THAT(succeeded, IsEmpty());
    EXPECT_FALSE(userSettings->GetSettings<PersistableState>()->isPayingUser);
}

TEST_F(StoreTest, AnOutcomeThatTheStoreWillDeliverLaterKeepsTheProductActive)
{
    struct Case
    {
        PurchaseStatus status;
        bool activeBefore;
        bool activeAfter;
        std::vector<std::string> events;
    };
    // A product that was active before has an earlier payment still to be delivered. Failed
    // therefore removes only what this purchase added: inactive before stays inactive, active
    // before stays active. Deferred and Initiated leave the product active because the store will
    // deliver later, and Succeeded clears it even if it was active before.
    const std::vector<Case> cases{
        {PurchaseStatus::Cancelled, false, false, {"purchaseStarted", "purchaseCancelled"}},
        {PurchaseStatus::Failed, false, false, {"purchaseStarted", "purchaseFailed"}},
        {PurchaseStatus::AnotherPurchaseInProgress, false, false, {"purchaseStarted"}},
        {PurchaseStatus::AnotherPurchaseInProgress, true, true, {"purchaseStarted"}},
        {PurchaseStatus::Failed, true, true, {"purchaseStarted", "purchaseFailed"}},
        {PurchaseStatus::Deferred, false, true, {"purchaseStarted"}},
        {PurchaseStatus::Initiated, false, true, {"purchaseStarted"}},
        {PurchaseStatus::Succeeded,
         true,
         false,
         {"purchaseStarted", "relay first_purchase", "purchaseSucceeded", "unvalidatedTransaction",
          "relay in_app_purchase"}},
    };
    for (const Case& c : cases)
    {
        // The paying flag and the succeeded list are not reset between cases. The successful case
        // must therefore stay last: it expects a first purchase, and the cases before it expect an
        // empty list.
        analytics->events.clear();
        completions->completed.clear();
        activePurchases->identifiers.clear();
        if (c.activeBefore)
            activePurchases->Add(Full("coins"));
        // The error is left empty on purpose, as the cancelled case checks that a blank reason is
        // logged as such. The scripted request fills in the session id.
        requests->purchaseAnswer = PurchaseResult::Unsuccessful(c.status, "", "");
        const std::string label = std::to_string(static_cast<int>(c.status)) + (c.activeBefore ? " active" : "");

        const PurchaseResult result = Buy();
        EXPECT_EQ(result.status, c.status) << label;
        EXPECT_EQ(activePurchases->HasActivePurchase(Full("coins")), c.activeAfter) << label;
        EXPECT_EQ(analytics->Names(), c.events) << label;
        EXPECT_EQ(completions->completed.size(), 1u) << "whatever the status: " << label;
        EXPECT_EQ(succeeded.size(), c.status == PurchaseStatus::Succeeded ? 1u : 0u) << label;
        if (c.status == PurchaseStatus::Cancelled)
            EXPECT_EQ(Logged("purchaseCancelled", "Error"), "") << "an empty reason";
    }
}

TEST_F(StoreTest, AnEndedPurchaseRoutineLeavesTheStoreIdleAndTheProductActive)
{
    requests->holdPurchase = true;
    const auto fiber = New<Fiber>(store->Purchase(Product("coins"), New<EnumeratorResult<PurchaseResult>>(), ""));
    ASSERT_TRUE(StepUntil([&] { return requests->purchaseRequests == 1; }));
    // Ending the fiber skips the rest of the routine, so the session and the purchaser's busy flag
    // must be released by cleanup that runs even then. If they were not, every later purchase
    // would be refused.
    fiber->Terminate();
    EXPECT_FALSE(store->IsSessionActive());
    EXPECT_EQ(activeSessionId->SessionId(), "");
    EXPECT_FALSE(purchaser->IsProcessing());
    EXPECT_TRUE(activePurchases->HasActivePurchase(Full("coins"))) << "for the success that the store delivers later";
    EXPECT_THAT(completions->completed, IsEmpty());

    requests->holdPurchase = false;
    EXPECT_EQ(Buy("bag").status, PurchaseStatus::Succeeded) << "a new purchase starts at once";
}

using StoreOnDiskTest = BootedGameTest;

TEST_F(StoreOnDiskTest, TheActiveProductIsOnDiskBeforeTheStoreIsAsked)
{
    // The purchase runs in a launch of its own that ends abruptly, as a kill does.
    const auto full = [](const std::string& identifier) {
        return InAppProductVelmoraInfo::IdentifierPrefix() + identifier;
    };
    // Makes a new object over the same storage keys at each call, so the child writes and the
    // parent reads without sharing memory.
    const auto record = [] {
        return New<runtime::LocalStorageJSONObject<CurrentActivePurchases>>(
            New<runtime::PlayerPrefsSignedString>("VelmoraModules.InAppPurchase.Data", "CurrentActivePurchases"));
    };
    RunInOwnProcess([&] {
        BootGame();
        const auto products = New<Products>();
        products->UpdateFromConfig({{Configured("coins")}});
        const auto requests = New<ScriptedRequests>();
        requests->productsAnswer.storeProductsReceived = {StoreInfo(full("coins"))};
        requests->holdPurchase = true;
        const auto userSettings = Built<player_state::IUserSettings>();
        const auto reporter =
            New<AnalyticsReporter>("google", New<RecordingAnalytics>(), products, New<analytics::ExternalAnalytics>(),
                                   New<runtime::SystemInfo>(), CurrencyCodeAndPrice{});
        // Uses the ActivePurchases that writes to storage, in place of the in-memory double of the
        // other tests.
        const auto store = New<Store>(New<ScriptedInitializer>(), New<Purchaser>(requests, reporter, userSettings),
                                      New<ProductUpdater>(requests, products, New<StepTimeout>(), New<IAPLogger>()),
                                      New<User>(userSettings), reporter, New<ActivePurchases>(record()),
                                      New<RecordingCompletions>(), New<ActiveSessionId>());
        const auto fiber = New<Fiber>(
            store->Purchase(products->GetConfigDefinedProducts()[0], New<EnumeratorResult<PurchaseResult>>(), ""));
        // The request is held, so the purchase never gets past this point and the test itself
        // saves nothing. What the parent finds was written before the request was made.
        ASSERT_TRUE(StepUntil([&] { return requests->purchaseRequests == 1; }));
    });
    // If the product were saved only after the request, a kill in between would leave the next
    // launch unaware of a purchase that the store may still deliver.
    EXPECT_THAT(record()->Load().purchases, ElementsAre(full("coins")));
}

// Puts the flow and its progress view on top of the same store, so all settings of the doubles
// apply here too.
class PurchaseFlowTest : public StoreTest
{
protected:
    // Empty when no progress view is open.
    Weak<ProgressView> ShownProgressView() const { return ui::UIViewManager::Instance()->FindView<ProgressView>(); }

    void SetUp() override
    {
        StoreTest::SetUp();
        flows = New<PurchaseFlowFactory>(
            store, New<ProgressViewControllerFactory>(New<AssetModel>(), Built<ui::IViewPresentation>()));
    }

    Ref<PurchaseFlowFactory> flows;
};

TEST_F(PurchaseFlowTest, PleaseWaitShowsForHalfASecondAtLeastWhileTheStoreBuys)
{
    // An initialization error makes the store fail without waiting, so the time measured below is
    // the flow's own minimum and not the store's work.
    initializer->error = "Not initialized";
    const auto result = New<EnumeratorResult<PurchaseResult>>();
    const DateTime start = Clock::UtcNow();
    const auto fiber = New<Fiber>(flows->CreatePurchaseFlow()->DoPurchase(Product("coins"), result, ""));
    // The view is there as soon as the fiber exists, before any frame is stepped.
    const Weak<ProgressView> view = ShownProgressView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->label->Text(), "Please wait...");
    EXPECT_FALSE(store->IsSessionActive()) << "the store waits for the half second";

    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_GE((Clock::UtcNow() - start).TotalSeconds(), 0.5);
    EXPECT_EQ(result->value.error, "Not initialized") << "the store's result, unchanged";
    // Closing a view takes a while, so the views settle before the test looks for what is gone.
    SettleViews();
    EXPECT_FALSE(ShownProgressView());
}

TEST_F(PurchaseFlowTest, AFlowDuringAnotherPurchaseShowsNothingAndAnEndedOneTakesItsViewAlong)
{
    requests->holdPurchase = true;
    const auto running = New<Fiber>(
        flows->CreatePurchaseFlow()->DoPurchase(Product("coins"), New<EnumeratorResult<PurchaseResult>>(), ""));
    ASSERT_TRUE(StepUntil([&] { return requests->purchaseRequests == 1; }));
    // The first view must have finished opening, or the stack count taken below could change for
    // reasons other than the refused flow.
    SettleViews();
    ASSERT_TRUE(ShownProgressView());
    const int views = ui::UIViewManager::Instance()->StackCount();

    const auto result = New<EnumeratorResult<PurchaseResult>>();
    EXPECT_EQ(RunToEnd(flows->CreatePurchaseFlow()->DoPurchase(Product("bag"), result, "")), 0);
    EXPECT_EQ(result->value.status, PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_EQ(result->value.error, "In App Purchase already in progress.");
    EXPECT_EQ(result->value.sessionId, "");
    SettleViews();
    EXPECT_EQ(ui::UIViewManager::Instance()->StackCount(), views) << "no view for a refused flow";

    // The flow never reaches its normal end here, so the view must be closed by cleanup; otherwise
    // it would stay over the game.
    running->Terminate();
    SettleViews();
    EXPECT_FALSE(ShownProgressView()) << "the view goes with its purchase";
}

TEST_F(StoreTest, ThePurchaserRefusesASecondPlatformPurchase)
{
    requests->holdPurchase = true;
    const auto session = New<PurchaseSession>(Product("coins"));
    // Asks the purchaser directly, past the store's own check. The purchaser keeps a second guard,
    // which answers Failed with the session's id, where the store answers
    // AnotherPurchaseInProgress without one.
    const auto fiber = New<Fiber>(purchaser->Purchase(session, New<EnumeratorResult<PurchaseResult>>()));
    const auto result = New<EnumeratorResult<PurchaseResult>>();
    RunToEnd(purchaser->Purchase(session, result));
    EXPECT_EQ(result->value.status, PurchaseStatus::Failed);
    EXPECT_EQ(result->value.error, "A purchase is already in progress.");
    EXPECT_EQ(result->value.sessionId, session->Id());
    EXPECT_THAT(analytics->Names(), IsEmpty());
    fiber->Terminate();
    EXPECT_FALSE(purchaser->IsProcessing());
}

TEST_F(StoreTest, TheReporterNamesAnUnknownProductAndFallsBackOnTheConfiguredPrice)
{
    const auto transaction = New<GooglePlayTransactionData>("x", "");
    // With no configured product there is no title or price to report, so both calls log the same
    // event with the bare identifier.
    reporter->LogUnvalidatedPurchase({"not.configured", "", transaction, PurchaseStatus::Succeeded, ""});
    reporter->LogDeferredPurchase({"not.configured", "", transaction, PurchaseStatus::Succeeded, ""}, 1);
    EXPECT_THAT(analytics->Names(),
                ElementsAre("purchaseSuccessfulUnknownIdentifier", "purchaseSuccessfulUnknownIdentifier"));
    EXPECT_EQ(Logged("purchaseSuccessfulUnknownIdentifier", "ProductId"), "not.configured");

    analytics->events.clear();
    // No purchase has run in this test, so no product has store details. Analytics then gets a
    // local price of 0 and no currency, while the relay gets the configured 0.99 USD.
    reporter->LogUnvalidatedPurchase({Full("gone"), "", transaction, PurchaseStatus::Succeeded, ""});
    reporter->LogDeferredPurchase({Full("bag"), "", transaction, PurchaseStatus::Succeeded, ""}, 2);
    EXPECT_THAT(analytics->Names(), ElementsAre("unvalidatedTransaction", "relay in_app_purchase", "purchaseDeferred"));
    EXPECT_EQ(Logged("unvalidatedTransaction", "PurchaseSessionId"), "");
    EXPECT_EQ(Logged("unvalidatedTransaction", "LocalPrice"), "0") << "no store details";
    EXPECT_EQ(Logged("unvalidatedTransaction", "LocalCurrencyCode"), "");
    EXPECT_EQ(relay->records.back().localPrice, 0.99);
    EXPECT_EQ(relay->records.back().currencyCode, "USD");
    EXPECT_EQ(Logged("purchaseDeferred", "NumObservers"), "2");
    // The price of 19.99 is logged as 1998: in binary floating point 19.99 times 100 lies just
    // below 1999, and the fraction is dropped.
    EXPECT_EQ(Logged("purchaseDeferred", "Price"), "1998");
}

} // namespace
} // namespace fizzmere::purchases::iap
