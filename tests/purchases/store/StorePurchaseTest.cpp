#include "device/activity/ActivityManager.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/Fiber.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/IInventoryService.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/IAPPurchasing.h"
#include "purchases/core/Shop.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PayingUser.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

#include <csignal>

namespace fizzmere::purchases {
namespace {

using platform::StoreStandIn;
using platform::StoreStep;
using testing::Contains;
using testing::IsSubsetOf;
using testing::Not;

// StartBuying puts this amount in the package, and purchases granted by a later launch are
// expected to add the same amount.
constexpr int packCoins = 100;

/// The real game over the stand-in store, buying the first coin pack as the coin shop does.
class StorePurchaseTest : public BootedGameTest
{
protected:
    static StoreStandIn& Stand() { return StoreStandIn::Instance(); }

    static int Coins() { return Built<player_state::IInventoryService>()->GetAmount("Coin"); }

    /// Boots, recording from the moment the modules are composed, and waits for the first catalogue update, after
    /// which purchases that the store delivers late are handed out.
    static Ref<RecordingAnalytics> Launch()
    {
        StartBoot();
        Step();
        const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
        // The flag is shared because the subscription outlives this function, so a reference to a
        // local would dangle.
        const auto booted = std::make_shared<bool>(false);
        Built<foundation::IApplicationLifeCycleEvents>()->BootCompleted.Subscribe([booted] { *booted = true; });
        EXPECT_TRUE(StepUntil([&] { return *booted && Built<iap::IProducts>()->HasStoreReadyProducts(); }));
        Step(3);
        return analytics;
    }

    // Starts the purchase without waiting for its end, which lets KillAt die in the middle of it.
    // Buy waits on the returned fiber.
    static Ref<Fiber> StartBuying(Ref<IShop::Outcome> result)
    {
        GameItemsPackage coins{{InventoryGameItemConsumer::AmountOf("Coin", packCoins)}};
        return New<Fiber>(Built<IShop>()->Purchase(New<IAPPurchase>("coinpack1", std::move(coins)),
                                                   Context{.sourceCategory = "Shop", .location = "CoinShop"},
                                                   std::move(result)));
    }

    // Tells only whether the purchase succeeded: cancelled, failed and deferred ones all return
    // false, so tests tell them apart by events and records. The extra frames let what follows the
    // purchase settle before the caller looks.
    static bool Buy()
    {
        const auto result = New<IShop::Outcome>();
        const Ref<Fiber> fiber = StartBuying(result);
        EXPECT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
        Step(3);
        return result->value.success;
    }

    /// One launch killed at a step of a purchase, or just after it began, then two launches after it.
    static void KillAt(std::optional<StoreStep> step, int charged, bool deliveredLate)
    {
        const std::string name = step ? NameOf(*step) : "tap";
        // Each step gets its own data folder, so coins and records of one case can't reach the
        // next. It is set before the first child starts, so that all three launches use it.
        Folders::SetData(ScratchPath("killed at " + name));
        ChildProcess killed([step] {
            Launch();
            // Written before the purchase starts, because a killed process can hand its coin count
            // to the next launch only through a file.
            Files::Write(ScratchPath("coins before"), std::to_string(Coins()));
            if (step)
                Stand().StepReached.Subscribe([step](StoreStep reached, const std::string&) {
                    // SIGKILL can't be handled, so no destructor or late save runs and the disk
                    // stays as it was at this step.
                    if (reached == *step)
                        std::raise(SIGKILL);
                });
            const Ref<Fiber> fiber = StartBuying(New<IShop::Outcome>());
            StepSeconds(step ? 5 : 0.2f);
            std::raise(SIGKILL);
        });
        // A process ended by a signal reports 128 plus the signal's number, here 128 + 9 = 137.
        // Any other value means that the launch ended in another way, for example by a crash
        // during boot.
        ASSERT_EQ(killed.Wait(), 128 + SIGKILL) << name << "\n" << killed.Output();

        RunInOwnProcess([=] {
            const auto analytics = Launch();
            const int before = std::stoi(Files::ReadText(ScratchPath("coins before")));
            EXPECT_EQ(Stand().Charged(), charged) << name;
            // With charged at 1 the player must own before + 100, whether the first launch saved
            // the coins or this one granted them. With 0 the count is unchanged.
            EXPECT_EQ(Coins(), before + packCoins * charged) << name;
            EXPECT_EQ(Stand().Unconfirmed(), 0) << name;
            EXPECT_THAT(analytics->Names(), Not(Contains("economyChange"))) << name;
            // Only a purchase granted by this launch leaves a completed record. At the two last
            // steps the coins were already saved before the kill, so the record stays empty
            // although the player was charged.
            EXPECT_EQ(Record("CompletedIAPPurchasesV2").iapPurchases.size(), deliveredLate ? 1u : 0u) << name;
            if (!deliveredLate)
                return;
            // The session id lived in the killed process, so a late delivery is reported without
            // one.
            EXPECT_EQ(analytics->Last("unvalidatedTransaction").Get("PurchaseSessionId").ToString(), "") << name;
            EXPECT_EQ(analytics->Last("purchaseDeferred").Get("NumObservers").ToString(), "1") << name;
            EXPECT_TRUE(Record("PendingIAPPurchasesV2").iapPurchases.empty()) << name;
        });
        RunInOwnProcess([=] {
            // The comma operator boots first and reads the coins after that. Restoring purchases
            // must then leave this count as it is, or a pack would be granted twice.
            const int coins = (Launch(), Coins());
            Stand().Restore();
            Step(5);
            EXPECT_EQ(Coins(), coins) << name;
            EXPECT_EQ(Stand().Unconfirmed(), 0) << name;
        });
    }

    // Loads through a new object at each call, so a test sees the record as it is stored at that
    // moment.
    static SerializablePurchases Record(std::string_view key)
    {
        return runtime::SignedRecord<SerializablePurchases>("VelmoraModules.Purchasing", key)->Load();
    }
};

TEST_F(StorePurchaseTest, AFirstPackGrantsItsCoinsOnceAndTheStoreForgetsItOnlyOnceTheyAreOnDisk)
{
    RunInOwnProcess([] {
        const auto analytics = Launch();
        const int before = Coins();
        std::vector<std::string> steps;
        Stand().StepReached.Subscribe([&](StoreStep step, const std::string&) { steps.push_back(NameOf(step)); });
        // Coming back from the payment dialog is no return of the app to the foreground.
        int resumes = 0;
        int allResumes = 0;
        // The payment dialog pauses and resumes the app once. The ordinary event must stay silent
        // about that, while the one that is never ignored counts it.
        device::ActivityManager::onResumeEvent.Subscribe([&] { ++resumes; });
        device::ActivityManager::onResumeNeverIgnoredEvent.Subscribe([&] { ++allResumes; });

        EXPECT_TRUE(Buy());
        EXPECT_EQ(resumes, 0);
        EXPECT_EQ(allResumes, 1);
        EXPECT_EQ(Coins(), before + packCoins);
        EXPECT_TRUE(Built<iap::IUser>()->IsPayingUser());
        // The order is the point: the game asks for confirmation only after delivery, once the
        // coins are saved. Confirming earlier would let a kill lose a paid pack, since the store
        // would not deliver it again.
        EXPECT_THAT(steps, testing::ElementsAre("dialog", "charged", "delivered", "confirmation-asked", "finished"));
        EXPECT_EQ(Stand().Unconfirmed(), 0);
        const std::vector<std::string> expected{"purchaseStarted", "purchaseSucceeded", "unvalidatedTransaction",
                                                "economyChange", "shopPurchaseCompleted"};
        EXPECT_THAT(expected, IsSubsetOf(analytics->Names()));
        // The shared id ties the payment to the coins that it granted.
        EXPECT_EQ(analytics->Last("unvalidatedTransaction").Get("EconomyChangeId").ToString(),
                  analytics->Last("economyChange").Get("EconomyChangeId").ToString());
        EXPECT_TRUE(Record("PendingIAPPurchasesV2").iapPurchases.empty());
    });
    RunInOwnProcess([] {
        const int coins = (Launch(), Coins());
        Stand().Restore();
        Step(5);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Stand().Unconfirmed(), 0);
        EXPECT_TRUE(Record("PendingIAPPurchasesV2").iapPurchases.empty());
        EXPECT_TRUE(Record("CompletedIAPPurchasesV2").iapPurchases.empty());
    });
}

TEST_F(StorePurchaseTest, CancelledFailedAndDeferredPurchasesGrantNothingUntilTheDeferredOneIsApproved)
{
    RunInOwnProcess([] {
        const auto analytics = Launch();
        const int before = Coins();
        Stand().answer = platform::StoreAnswer::Cancel;
        EXPECT_FALSE(Buy());
        EXPECT_THAT(analytics->Names(), Contains("purchaseCancelled"));
        Stand().answer = platform::StoreAnswer::Fail;
        EXPECT_FALSE(Buy());
        EXPECT_THAT(analytics->Names(), Contains("purchaseFailed"));
        EXPECT_TRUE(Record("PendingIAPPurchasesV2").iapPurchases.empty());

        Stand().answer = platform::StoreAnswer::Defer;
        // To the caller a deferred purchase is no success, but it leaves one pending record, from
        // which the later approval is matched.
        EXPECT_FALSE(Buy());
        EXPECT_EQ(Record("PendingIAPPurchasesV2").iapPurchases.size(), 1u);
        // The store would approve now, yet a new attempt at the same pack fails while the first
        // payment is pending, and nothing is charged.
        Stand().answer = platform::StoreAnswer::Approve;
        EXPECT_FALSE(Buy());
        EXPECT_EQ(Stand().Charged(), 0);
        EXPECT_EQ(Coins(), before);

        Stand().ApproveDeferred();
        Step(5);
        EXPECT_EQ(Coins(), before + packCoins);
        EXPECT_EQ(analytics->Last("purchaseDeferred").Get("NumObservers").ToString(), "1");
        EXPECT_TRUE(Built<iap::IUser>()->IsPayingUser());
        EXPECT_EQ(Stand().Unconfirmed(), 0);
    });
}

TEST_F(StorePurchaseTest, APaymentApprovedWhileTheGameIsClosedIsGrantedAfterTheNextStart)
{
    RunInOwnProcess([] {
        Launch();
        Files::Write(ScratchPath("coins before"), std::to_string(Coins()));
        Stand().answer = platform::StoreAnswer::Defer;
        EXPECT_FALSE(Buy());
        // The process ends after this, so the prefs are written now for the next launch to find
        // the pending purchase.
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    RunInOwnProcess([] {
        // Approved on the phone before the game starts again.
        Stand().ApproveDeferred();
        const auto analytics = Launch();
        EXPECT_EQ(Coins(), std::stoi(Files::ReadText(ScratchPath("coins before"))) + packCoins);
        EXPECT_EQ(analytics->Last("purchaseDeferred").Get("NumObservers").ToString(), "1");
        EXPECT_EQ(Stand().Unconfirmed(), 0);
    });
}

TEST_F(StorePurchaseTest, AKillAtAnyStepOfAPurchaseGrantsItsCoinsExactlyOnceOverTheLaunches)
{
    // The arguments are the step, the number of charges and whether the next launch has to grant
    // the coins. Up to the dialog nothing is charged and nothing is owed. After the charge or the
    // delivery the coins are not yet on disk, so the next launch grants them. Once confirmation is
    // asked they are saved, and the next launch only has to leave nothing unconfirmed.
    KillAt(std::nullopt, 0, false);
    KillAt(StoreStep::Dialog, 0, false);
    KillAt(StoreStep::Charged, 1, true);
    KillAt(StoreStep::Delivered, 1, true);
    KillAt(StoreStep::ConfirmationAsked, 1, false);
    KillAt(StoreStep::Finished, 1, false);
}

} // namespace
} // namespace fizzmere::purchases
