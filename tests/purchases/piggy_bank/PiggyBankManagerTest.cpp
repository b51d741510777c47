/*
 * Checks the rules of the piggy bank without a running game. A hand-moved level progression and an
 * in-memory provider take the place of player and store, and the bank keeps its values in the
 * provider's one state record. Coins come in through the provider's events, are held within the
 * capacity, and leave by a paid opening or by a free one at a set level; buying the offer leaves
 * them in place. The last test merges such records directly.
 */
#include "purchases/piggy_bank/PiggyBankManager.h"

#include "level/data/MainProgressionManager.h"
#include "purchases/piggy_bank/PiggyBankData.h"
#include "purchases/piggy_bank/PiggyBankPurchaser.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PurchaseFlow.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::purchases::piggy_bank {
namespace {

using player_state::ItemAmount;
using State = PiggyBankManager::PiggyBankState;
using testing::ElementsAre;

/// Only the farthest levels, which the tests move by hand.
class Progression final : public level::IMainProgression
{
public:
    int MaxAvailableLevel() const override { return 1000; }
    int MaxAvailableLevelHumanNumber() const override { return 1000; }
    level::LevelProxy GetFarthestCompletedLevelProxy() const override { return {}; }
    // Indexes count from 0 and human numbers from 1, so with nothing completed this is -1.
    int GetFarthestCompletedLevelIndex() const override { return completed - 1; }
    int GetFarthestCompletedLevelHumanNumber() const override { return completed; }
    level::LevelProxy GetFarthestUnlockedLevelProxy() const override { return {}; }
    int GetFarthestUnlockedLevelIndex() const override { return unlocked - 1; }
    int GetFarthestUnlockedLevelHumanNumber() const override { return unlocked; }
    Ref<level::MainLevelDatabase> GetDatabase() const override { return nullptr; }
    int GetNumberOfStarsInLevel(int) const override { return 0; }
    level::LevelAccomplishment* GetLevelData(bool, const level::LevelProxy&) override { return nullptr; }
    void SaveLevelAccomplishments(const level::LevelProxy&, int) override {}
    void Save() override {}
    void Developer_CompleteLevels(int, int, bool) override {}

    // Keeps the two levels one apart: Reach(10) unlocks level 10 and completes level 9.
    void Reach(int human)
    {
        unlocked = human;
        completed = human - 1;
    }

    int unlocked = 1;
    int completed = 0;
};

/// Keeps the record in memory and writes down what the bank gives.
class Provider final : public IPiggyBankProvider
{
public:
    // Hands out the same object each time, so a test can read or change the very record the bank
    // works on.
    Ref<PiggyBankPersistableState> PersistableState() const override { return state; }
    // Returns a copy of the current values. A test may change config after the bank was made, and
    // the bank sees it the next time it asks.
    PiggyBankConfig Config() const override { return config; }
    void SavePersistableState() override { ++saves; }
    void GiveContentToPlayer(int content) override { coinsGiven.push_back(content); }
    void GiveOfferItemsToPlayer(std::vector<ItemAmount> items) override { offersGiven.push_back(items); }
    void SpawnLevelDotIndicator(int level) override { markers.push_back(level); }
    std::string GetFormattedOpenPrice() const override { return "$2.99"; }
    std::string GetFormattedOfferPrice() const override { return "$4.99"; }
    Ref<iap::InAppProduct> GetOfferInAppProduct() const override { return offer; }
    Ref<iap::InAppProduct> GetBuyOpenInAppProduct() const override { return open; }
    Routine PanCameraAndDropLevelDotIndicator(int) override { co_return; }

    Ref<PiggyBankPersistableState> state = New<PiggyBankPersistableState>();
    PiggyBankConfig config;
    int saves = 0;
    std::vector<int> coinsGiven;
    std::vector<std::vector<ItemAmount>> offersGiven;
    std::vector<int> markers;
    // The tests compare through Identifier() rather than with this text, apart from the case where
    // the product has been taken away.
    Ref<iap::InAppProduct> open = New<iap::InAppProduct>(iap::InAppProductVelmoraInfo{.identifier = "piggybank_open"});
    Ref<iap::InAppProduct> offer =
        New<iap::InAppProduct>(iap::InAppProductVelmoraInfo{.identifier = "piggybank_offer"});
};

class NoFlows final : public iap::IPurchaseFlowFactory
{
public:
    // No purchase is started here; the tests hand the outcome straight to HandleIAPSuccess.
    Ref<iap::IPurchaseFlow> CreatePurchaseFlow() override { return nullptr; }
};

// Started at level 10, these numbers put the first free opening at 10 + 5 = 15 and the next at 15
// + 10 = 25. The capacity grows from 500 by 250 for each purchase and stops at 1000.
PiggyBankConfig Sample()
{
    PiggyBankConfig config;
    config.enabled = true;
    config.levelRequired = 10;
    config.coinsPerLevel = 20;
    config.coinsPerBooster = 10;
    config.coinsRequiredForPaidOpening = 300;
    config.initialCapacity = 500;
    config.capacityIncrease = 250;
    config.maximumCapacity = 1000;
    config.initialInterval = 5;
    config.interval = 10;
    config.offerItems = {{"BoosterBomb", 2}, {"BoosterRocket", 1}};
    return config;
}

class PiggyBankManagerTest : public EngineTest
{
protected:
    // The bank reads its configuration on creation, so this has to be in place before Make().
    PiggyBankManagerTest() { provider->config = Sample(); }

    // Banks made in the same test share the provider, so a second one continues from the first
    // one's state.
    Ref<PiggyBankManager> Make()
    {
        return New<PiggyBankManager>(progression, provider, nullptr, New<NoFlows>(), events);
    }

    /// Started at `level`, its tutorial shown.
    Ref<PiggyBankManager> Active(int level)
    {
        // The level has to be reached before Make(), because creating the bank is what starts the
        // feature here; later changes of level need TryStartFeature().
        progression->Reach(level);
        auto bank = Make();
        // Until this call the bank stays in its Tutorial state and collects nothing.
        bank->TutorialShown();
        return bank;
    }

    Ref<Progression> progression = New<Progression>();
    Ref<Provider> provider = New<Provider>();
    Ref<RecordingAnalytics> events = New<RecordingAnalytics>();
};

TEST_F(PiggyBankManagerTest, CreationRaisesTheCapacityToTheInitialOneEvenWhileDisabled)
{
    provider->config.enabled = false;
    const auto bank = Make();
    EXPECT_EQ(bank->Capacity(), 500);
    EXPECT_EQ(bank->GetCurrentState(), State::Inactive);

    // Only a lower capacity is raised: 800 is above the initial 500 and stays.
    provider->state->capacity = 800;
    EXPECT_EQ(Make()->Capacity(), 800);
}

TEST_F(PiggyBankManagerTest, StartsAtTheRequiredLevelAndMovesItsStartUntilTheTutorialIsShown)
{
    progression->Reach(9);
    const auto bank = Make();
    EXPECT_EQ(bank->GetCurrentState(), State::Inactive);

    progression->Reach(10);
    bank->TryStartFeature();
    EXPECT_EQ(bank->StartingLevel(), 10);
    EXPECT_EQ(bank->GetCurrentState(), State::Tutorial);

    // While the tutorial has not been shown the start follows the player: it moves from 10 to 12,
    // and the free opening with it to 12 + 5 = 17.
    progression->Reach(12);
    bank->TryStartFeature();
    EXPECT_EQ(bank->GetNextFreeOpenLevelHumanNumber(), 17);

    bank->TutorialShown();
    // From the tutorial on the start is fixed, so reaching 13 leaves it at 12.
    progression->Reach(13);
    bank->TryStartFeature();
    EXPECT_EQ(bank->StartingLevel(), 12);
}

TEST_F(PiggyBankManagerTest, CollectsOnlyWhileActiveAndClampsAtTheCapacity)
{
    progression->Reach(10);
    const auto bank = Make();
    provider->LevelPlayed.Raise();
    EXPECT_EQ(bank->CollectedCoins(), 0) << "nothing before the tutorial";

    bank->TutorialShown();
    int updates = 0;
    bank->ContentUpdated.Subscribe([&updates] { ++updates; });
    // Raises the first of the three updates counted below; the played level and the booster raise
    // the others.
    bank->SetCollectedCoins(490);
    // 490 + 20 would be 510, so the sum is cut to the capacity of 500.
    provider->LevelPlayed.Raise();
    EXPECT_EQ(bank->CollectedCoins(), 500);
    provider->InGameBoosterUsed.Raise();
    EXPECT_EQ(bank->CollectedCoins(), 500);
    EXPECT_EQ(updates, 3) << "an addition that changes nothing is still told";
    EXPECT_FLOAT_EQ(bank->Progress(), 1.0f);

    // The lower end is held as well: 500 - 900 ends at 0.
    bank->AddCoins(-900);
    EXPECT_EQ(bank->CollectedCoins(), 0);

    provider->config.enabled = false;
    provider->LevelPlayed.Raise();
    EXPECT_EQ(bank->CollectedCoins(), 0);
    EXPECT_EQ(bank->GetCurrentState(), State::Inactive);
    // Switching the feature off loses no progress: with the tutorial already shown, the bank comes
    // back as Locked and not as Tutorial.
    provider->config.enabled = true;
    EXPECT_EQ(bank->GetCurrentState(), State::Locked);
}

TEST_F(PiggyBankManagerTest, ProgressIsZeroWithoutCapacity)
{
    // With a capacity of 0 the 50 coins are cut to 0, and the progress has to be 0 instead of a
    // division by zero.
    provider->config.initialCapacity = 0;
    const auto bank = Active(10);
    bank->AddCoins(50);
    EXPECT_EQ(bank->CollectedCoins(), 0);
    EXPECT_FLOAT_EQ(bank->Progress(), 0.0f);
}

TEST_F(PiggyBankManagerTest, StatesFollowTheCoinsAndTheFreeOpeningWins)
{
    const auto bank = Active(10);
    EXPECT_EQ(bank->GetCurrentState(), State::Locked);
    // Exactly the required amount is enough for a paid opening.
    bank->SetCollectedCoins(300);
    EXPECT_EQ(bank->GetCurrentState(), State::PaidOpening);
    // Level 15 is the first free opening. The 300 coins would still allow a paid one, but the free
    // one takes precedence.
    progression->Reach(15);
    EXPECT_EQ(bank->GetCurrentState(), State::FreeOpening);
}

TEST_F(PiggyBankManagerTest, AMissedFreeOpeningRestartsFromTheFarthestCompletedLevel)
{
    const auto bank = Active(10);
    EXPECT_EQ(bank->GetNextFreeOpenLevelHumanNumber(), 15);

    progression->Reach(30);
    progression->completed = 29;
    bank->ClaimContent(false);
    // The claim records the level the opening was due at, 10 + 5, although the player is at 30.
    EXPECT_EQ(provider->state->freeOpenLevel, 15) << "the level reached, not the player's";
    // After 15 the next would be 25, but level 29 is already completed, so the count restarts
    // there: 29 + 10 = 39. Asking for the level also writes the new base into the record, so this
    // getter changes state.
    EXPECT_EQ(bank->GetNextFreeOpenLevelHumanNumber(), 39);
    EXPECT_EQ(provider->state->freeOpenLevel, 29);

    // Puts the next opening at 25 + 10 = 35. It is open while level 35 is unlocked but not
    // completed; once 35 is completed it is missed, and the next becomes 35 + 10 = 45.
    provider->state->freeOpenLevel = 25;
    progression->Reach(35);
    EXPECT_EQ(bank->GetCurrentState(), State::FreeOpening);
    progression->Reach(36);
    progression->completed = 35;
    EXPECT_EQ(bank->GetNextFreeOpenLevelHumanNumber(), 45);
}

TEST_F(PiggyBankManagerTest, APaidOpeningGivesTheCoinsAndRaisesTheCapacityUpToTheMaximum)
{
    provider->state->capacity = 900;
    const auto bank = Active(10);
    bank->SetCollectedCoins(600);
    // The usual step of 250 is cut to what is left below the maximum: 1000 - 900 = 100.
    EXPECT_EQ(bank->AvailableCapacityIncrease(), 100);

    bank->HandleIAPSuccess(provider->open->Identifier());
    EXPECT_THAT(provider->coinsGiven, ElementsAre(600));
    EXPECT_EQ(bank->CollectedCoins(), 0);
    EXPECT_EQ(bank->Capacity(), 1000);
    EXPECT_EQ(bank->AvailableCapacityIncrease(), 0);
    // A paid opening leaves the schedule of free ones alone; -1 means none has been claimed yet.
    EXPECT_EQ(provider->state->freeOpenLevel, -1);
    const auto& logged = events->Last("piggyBankContentPurchased");
    EXPECT_EQ(logged.Get("Content"), Any(600));
    // The event carries the capacity from before the raise, 900 and not 1000.
    EXPECT_EQ(logged.Get("Capacity"), Any(900));
}

TEST_F(PiggyBankManagerTest, TheOfferRaisesTheCapacityAndLeavesTheCoins)
{
    const auto bank = Active(10);
    bank->SetCollectedCoins(120);
    bank->HandleIAPSuccess(provider->offer->Identifier());
    EXPECT_EQ(bank->Capacity(), 750);
    EXPECT_EQ(bank->CollectedCoins(), 120);
    ASSERT_EQ(provider->offersGiven.size(), 1u);
    EXPECT_THAT(provider->offersGiven[0], ElementsAre(ItemAmount{"BoosterBomb", 2}, ItemAmount{"BoosterRocket", 1}));

    // An unknown product changes nothing. The same holds below when the provider has no open
    // product to compare with.
    bank->HandleIAPSuccess("another_product");
    provider->open = nullptr;
    bank->HandleIAPSuccess("piggybank_open");
    EXPECT_EQ(bank->Capacity(), 750);
    EXPECT_TRUE(provider->coinsGiven.empty());
}

TEST_F(PiggyBankManagerTest, AFreeOpeningLogsItsClaimAndMovesTheMarkerOn)
{
    const auto bank = Active(10);
    bank->SetCollectedCoins(240);
    progression->Reach(15);
    bank->ClaimContent(false);
    EXPECT_THAT(provider->coinsGiven, ElementsAre(240));
    EXPECT_EQ(events->Last("piggyBankContentClaimed").Get("Content"), Any(240));
    // Unlike a paid opening, a free one does not raise the capacity.
    EXPECT_EQ(bank->Capacity(), 500);
    bank->SpawnMapIndicator();
    // The marker goes to the next free opening, 15 + 10.
    EXPECT_THAT(provider->markers, ElementsAre(25));
    // The bank is empty and level 25 is not reached, so neither opening applies.
    EXPECT_EQ(bank->GetCurrentState(), State::Locked);
}

TEST_F(PiggyBankManagerTest, TheDeferredObserverKnowsOnlyTheBanksTwoProducts)
{
    const auto bank = Active(10);
    bank->SetCollectedCoins(400);
    PiggyBankDeferredPurchases observer(bank);
    EXPECT_FALSE(observer.CanHandlePurchase({.productIdentifier = "coins"}));
    ASSERT_TRUE(observer.CanHandlePurchase({.productIdentifier = provider->open->Identifier()}));
    // Passes the late purchase on to the bank, which empties as in a direct paid opening.
    observer.GivePurchaseRewards({.productIdentifier = provider->open->Identifier()});
    EXPECT_THAT(provider->coinsGiven, ElementsAre(400));
    ASSERT_TRUE(observer.CanHandlePurchase({.productIdentifier = provider->offer->Identifier()}));
}

TEST(PiggyBankPersistableState, TheLaterFreeOpeningWinsTheCoinsAndTheRestNeverGoesBack)
{
    // Builds a record with a fixed starting level, so the merges below differ only in the four
    // values given.
    auto record = [](int nf, int cc, int ca, bool ts) {
        const auto state = New<PiggyBankPersistableState>();
        state->startingLevel = 10;
        state->freeOpenLevel = nf;
        state->collectedCoins = cc;
        state->capacity = ca;
        state->tutorialShown = ts;
        return state;
    };
    // Both sides have the same free opening, so each value takes the further one: 120 coins,
    // capacity 750, tutorial shown.
    const auto local = record(15, 120, 500, false);
    local->MergeFromOther(*record(15, 80, 750, true), nullptr);
    EXPECT_TRUE(local->DataEqual(*record(15, 120, 750, true)));

    // The other side has claimed a later free opening, which emptied the bank, so its 40 coins
    // replace the 300. Taking the larger number would bring back coins already paid out. The shown
    // tutorial stays shown.
    const auto behind = record(15, 300, 500, true);
    behind->MergeFromOther(*record(25, 40, 500, false), nullptr);
    EXPECT_EQ(behind->freeOpenLevel, 25);
    EXPECT_EQ(behind->collectedCoins, 40);
    EXPECT_TRUE(behind->tutorialShown);

    // The mirrored case: the local claim is later and keeps its 40 coins, while the larger
    // capacity is still taken over.
    const auto ahead = record(25, 40, 500, false);
    ahead->MergeFromOther(*record(15, 300, 900, false), nullptr);
    EXPECT_EQ(ahead->collectedCoins, 40);
    EXPECT_EQ(ahead->capacity, 900);

    ahead->Reset();
    EXPECT_TRUE(ahead->DataEqual(*New<PiggyBankPersistableState>()));
}

} // namespace
} // namespace fizzmere::purchases::piggy_bank
