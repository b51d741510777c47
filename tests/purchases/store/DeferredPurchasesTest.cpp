/*
 * Checks how successes that the store delivers outside a running purchase are queued, handed to
 * observers and recorded as taken. The scheduler and the notifier are wired to small doubles, and
 * the tests play the outside world by raising events: a delivery, the end of the boot, a catalogue
 * update, the end of a purchase. Queued successes wait for both boot and catalogue, and for a
 * running purchase to end. The effects are read from the observer, the reports, the active list
 * and DeliveredTransactions, with no frames stepped in between.
 */
#include "purchases/store/DeferredPurchases.h"

#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "purchases/store/AnalyticsReporter.h"
#include "purchases/store/DeliveredTransactions.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/ProductUpdater.h"
#include "purchases/store/Purchaser.h"
#include "purchases/store/TransactionData.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/purchases/store/StoreTestDoubles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

#include <fmt/format.h>

namespace fizzmere::purchases::iap {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The fixture puts pouch on the active list, and its observer takes pouch only. chest starts
// inactive and has no observer, which covers the two other cases.
const std::string pouch = "com.velmoragames.fizzmere.iap.coinpack1";
const std::string chest = "com.velmoragames.fizzmere.iap.coinpack3";

class BusyPurchaser final : public IPurchaser
{
public:
    bool IsProcessing() const override { return isProcessing; }
    Routine Purchase(Ref<IPurchaseSession>, Ref<EnumeratorResult<PurchaseResult>>) override { co_return; }

    bool isProcessing = false;
};

class LifeCycle final : public foundation::IApplicationLifeCycleEvents
{
public:
    // The handlers have run when this call returns, and an exception thrown by one of them reaches
    // the caller, which the test of a boot without an observer relies on.
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

class Updater final : public IProductUpdater
{
public:
    // Both routines end without filling in a result; the tests raise StoreProductsUpdated
    // themselves.
    Routine UpdateProducts(Ref<EnumeratorResult<Result>>) override { co_return; }
    Routine EnsureStoreProductsIsReceived(float, Ref<EnumeratorResult<Result>>) override { co_return; }
};

/// Writes down the events that the store would send, in order.
class Reports final : public IAnalyticsReporter
{
public:
    // Only unvalidated and deferred purchases are written down. The other events stay out of sent,
    // so the exact lists that the tests compare say nothing about them.
    void LogPurchaseStarted(const std::string&, const Ref<InAppProduct>&) override {}
    void LogPurchaseFailed(const std::string&, const Ref<InAppProduct>&, const std::string&) override {}
    void LogPurchaseCancelled(const std::string&, const Ref<InAppProduct>&, const std::string&) override {}
    void LogPurchaseSucceeded(const std::string&, const Ref<InAppProduct>&, const std::string&) override {}
    void LogUnvalidatedPurchase(const PurchaseEventData& data) override
    {
        sent.push_back("unvalidated " + data.transactionData->Id());
    }
    void LogDeferredPurchase(const PurchaseEventData& data, int observers) override
    {
        sent.push_back(fmt::format("deferred {} {}", data.transactionData->Id(), observers));
    }
    void LogFirstPurchase(const PurchaseEventData&) override {}

    std::vector<std::string> sent;
};

class Observer final : public IDeferredPurchaseObserver
{
public:
    bool CanHandlePurchase(const PurchaseEventData& data) override { return data.productIdentifier == handles; }
    void GivePurchaseRewards(const PurchaseEventData& data) override { given.push_back(data.transactionData->Id()); }

    std::string handles = pouch;
    std::vector<std::string> given;
};

class PayingFlag final : public IUser
{
public:
    bool IsPayingUser() const override { return paying; }
    void MarkAsPayingUser() override { paying = true; }
    void MarkAsNotPayingUser() override { paying = false; }

    bool paying = false;
};

/// A delivered transaction whose id is its token.
Ref<ITransactionData> Transaction(const std::string& product, const std::string& token)
{
    // The receipt nests JSON as text: the purchase is a string inside the payload, which is itself
    // a string inside the outer object. The order id is the same each time, so only the token
    // tells two transactions of a product apart.
    const std::string purchase = JsonMap::Of({{"purchaseToken", token}, {"orderId", "GPA.1"}})->ToString();
    const std::string payload = JsonMap::Of({{"json", purchase}, {"signature", "s"}})->ToString();
    return New<GooglePlayTransactionData>(product, JsonMap::Of({{"Payload", payload}})->ToString());
}

PurchaseEventData Success(const std::string& product, const std::string& token, std::string sessionId = "")
{
    return {product, std::move(sessionId), Transaction(product, token), PurchaseStatus::Succeeded, ""};
}

class DeferredPurchasesTest : public EngineTest
{
protected:
    DeferredPurchasesTest()
    {
        // Registered before any boot, as a boot without an observer throws.
        notifier->Register(observer);
        active->Add(pouch);
    }

    void BootAndUpdate()
    {
        lifeCycle->BootWasCompleted();
        updater->StoreProductsUpdated.Raise();
    }

    void Deliver(const PurchaseEventData& data) { listener->PurchaseSucceededEvent.Raise(data); }

    Ref<BusyPurchaser> purchaser = New<BusyPurchaser>();
    Ref<IStoreEventListener> listener = New<IStoreEventListener>();
    Ref<Reports> reports = New<Reports>();
    Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    Ref<ActivePurchaseCompletedNotifier> completions = New<ActivePurchaseCompletedNotifier>();
    Ref<doubles::MemoryActivePurchases> active = New<doubles::MemoryActivePurchases>();
    Ref<Updater> updater = New<Updater>();
    Ref<PayingFlag> user = New<PayingFlag>();
    // Members are built in the order of their declaration, so the scheduler has to come after
    // everything it is given, and the notifier after the scheduler. Both get the same lifeCycle,
    // active and reports, which the tests then raise or inspect.
    Ref<DeferredPurchaseScheduler> scheduler =
        New<DeferredPurchaseScheduler>(purchaser, listener, reports, lifeCycle, completions, active, updater);
    Ref<DeferredPurchaseNotifier> notifier = New<DeferredPurchaseNotifier>(scheduler, lifeCycle, active, reports, user);
    Ref<Observer> observer = New<Observer>();
};

TEST_F(DeferredPurchasesTest, ASuccessWaitsForTheBootAndTheCatalogueAndIsThenHandedOutOnce)
{
    Deliver(Success(pouch, "a"));
    lifeCycle->BootWasCompleted();
    EXPECT_THAT(observer->given, IsEmpty());

    updater->StoreProductsUpdated.Raise();
    EXPECT_THAT(observer->given, ElementsAre("a"));
    EXPECT_THAT(reports->sent, ElementsAre("unvalidated a", "deferred a 1"));
    EXPECT_FALSE(active->HasActivePurchase(pouch));
    EXPECT_TRUE(user->paying);
    EXPECT_TRUE(DeliveredTransactions::WasTaken("a"));

    // Delivered again before the store has heard the confirmation: this run has handed it out already.
    active->Add(pouch);
    // pouch is active again, so it is the known id "a" that stops this delivery and not the rule
    // for inactive products.
    Deliver(Success(pouch, "a"));
    EXPECT_THAT(observer->given, ElementsAre("a"));
}

TEST_F(DeferredPurchasesTest, ASuccessOfAProductThatIsNotActiveIsDroppedAndConfirmed)
{
    BootAndUpdate();
    Deliver(Success(chest, "gift"));
    EXPECT_THAT(observer->given, IsEmpty());
    EXPECT_THAT(reports->sent, IsEmpty());
    // The transaction counts as taken although no observer received it and no event was reported.
    EXPECT_TRUE(DeliveredTransactions::WasTaken("gift"));
}

TEST_F(DeferredPurchasesTest, ARunningPurchaseSettlesTheQueueAndNoCatalogueUpdateHandsItsOwnSuccessOut)
{
    BootAndUpdate();
    purchaser->isProcessing = true;
    Deliver(Success(pouch, "own", "session"));
    active->Add(chest);
    Deliver(Success(chest, "older"));
    // A catalogue update after the boot would otherwise release the queue. The running purchase
    // has to hold it back, or its own success would go out as a deferred one too.
    updater->StoreProductsUpdated.Raise();
    EXPECT_THAT(reports->sent, IsEmpty());

    purchaser->isProcessing = false;
    // The result carries the transaction "own", which leaves the queue without a report or a
    // reward from the observer. What remains, "older", goes out with 0 observers, as none handles
    // chest.
    completions->NotifyAll(New<InAppProduct>(doubles::Configured("coinpack1")),
                           PurchaseResult{PurchaseStatus::Succeeded, "", "session", Transaction(pouch, "own")});
    EXPECT_THAT(reports->sent, ElementsAre("unvalidated older", "deferred older 0"));
    EXPECT_THAT(observer->given, IsEmpty());
    EXPECT_TRUE(DeliveredTransactions::WasTaken("own"));

    // A failed purchase, whose transaction id is "", still hands out what waited.
    purchaser->isProcessing = true;
    // pouch is still on the active list after the completion above; otherwise "b" would be
    // dropped.
    Deliver(Success(pouch, "b"));
    purchaser->isProcessing = false;
    completions->NotifyAll(New<InAppProduct>(doubles::Configured("coinpack1")),
                           PurchaseResult::Unsuccessful(PurchaseStatus::Cancelled, "", "session"));
    EXPECT_THAT(observer->given, ElementsAre("b"));
}

TEST_F(DeferredPurchasesTest, TwoQueuedSuccessesOfOneProductAreBothHandedOut)
{
    // Handing out "first" takes pouch off the active list, so "second" must not be dropped for
    // being inactive by then.
    Deliver(Success(pouch, "first"));
    Deliver(Success(pouch, "second"));
    BootAndUpdate();
    EXPECT_THAT(observer->given, ElementsAre("first", "second"));
    EXPECT_THAT(reports->sent,
                ElementsAre("unvalidated first", "deferred first 1", "unvalidated second", "deferred second 1"));
}

// Does without the fixture, whose constructor registers an observer.
TEST(DeferredPurchaseNotifierTest, TheBootFailsWithoutAnObserver)
{
    const auto lifeCycle = New<LifeCycle>();
    const auto scheduler = New<DeferredPurchaseScheduler>(
        New<BusyPurchaser>(), New<IStoreEventListener>(), New<Reports>(), lifeCycle,
        New<ActivePurchaseCompletedNotifier>(), New<doubles::MemoryActivePurchases>(), New<Updater>());
    // Held in a variable so that it is still alive when the boot is raised.
    const auto notifier = New<DeferredPurchaseNotifier>(scheduler, lifeCycle, New<doubles::MemoryActivePurchases>(),
                                                        New<Reports>(), New<PayingFlag>());
    EXPECT_THAT([&] { lifeCycle->BootWasCompleted(); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("No Deferred IAP Observer is registered, please add "
                                                                 "one or more through the "
                                                                 "IDeferredPurchaseNotifier.Regiser().")));
}

TEST_F(DeferredPurchasesTest, TheActiveListKeepsEachIdentifierOnceAndOutlivesTheProcess)
{
    RunInOwnProcess([] {
        ActivePurchases list(runtime::SignedRecord<CurrentActivePurchases>("VelmoraModules.InAppPurchase.Data",
                                                                           "CurrentActivePurchases"));
        // Traced: pouch, then pouch and chest; the repeated pouch changes nothing; chest is
        // removed and put back at the end. If repeats were kept, pouch would be stored twice.
        list.Add(pouch);
        list.Add(chest);
        list.Add(pouch);
        list.Remove(chest);
        list.Add(chest);
        // Written out before the process ends. The test's own process then loads the record under
        // the same two names, so it can only see what was really stored.
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    const auto stored =
        runtime::SignedRecord<CurrentActivePurchases>("VelmoraModules.InAppPurchase.Data", "CurrentActivePurchases");
    EXPECT_THAT(stored->Load().purchases, ElementsAre(pouch, chest));
}

} // namespace
} // namespace fizzmere::purchases::iap
