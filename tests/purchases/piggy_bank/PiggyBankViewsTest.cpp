/*
 * Runs the piggy bank inside a booted game, with its real provider, store products and views. The
 * constructor sets the configuration, boots, waits for the products and marks the tutorial as
 * shown; a test then sets the coins, opens the view on a fiber and looks for scene objects by
 * path. Other tests feed coins through level sessions or call the provider, and compare the bank
 * and the inventory afterwards.
 */
#include "purchases/piggy_bank/PiggyBankViews.h"

#include "board/session/LevelSession.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainProgressionManager.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/InventoryManager.h"
#include "purchases/piggy_bank/PiggyBankData.h"
#include "purchases/piggy_bank/PiggyBankProvider.h"
#include "purchases/store/InAppProduct.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

namespace fizzmere::purchases::piggy_bank {
namespace {

using foundation::ManagerRepository;
using State = PiggyBankManager::PiggyBankState;

// True if at least one active object matches the path, so a hidden object counts as absent.
bool Active(std::string_view path)
{
    return !drive::FindActive(path).empty();
}

class PiggyBankGameTest : public BootedGameTest
{
protected:
    PiggyBankGameTest()
    {
        // Set before BootGame(), so that the bank is created with these numbers.
        OverrideConfiguration("PiggyBankConfig", R"({"Enabled": true, "LevelRequired": 1, "CoinsPerLevel": 20,
            "CoinsPerBooster": 10, "CoinsRequiredForPaidOpening": 300, "InitialCapacity": 500, "CapacityIncrease": 500,
            "MaximumCapacity": 3000, "InitialInterval": 5, "Interval": 8,
            "OfferItems": [{"Type": "BoosterBomb", "Amount": 2}]})");
        BootGame();
        // The bank's prices and products come from the store, so nothing may be asked before the
        // products are ready.
        EXPECT_TRUE(StepUntil([] { return Built<iap::IProducts>()->HasStoreReadyProducts(); }));
        StepSeconds(1);
        bank = ManagerRepository::Get<PiggyBankManager>();
        bank->TutorialShown();
        inventory = player_state::InventoryManager::Instance();
    }

    // The controller runs as a routine on the fiber and ends when the view is closed, which a test
    // can see from the fiber.
    void ShowBank()
    {
        fiber->Start(bank->RunPiggyBankViewController());
        SettleViews();
    }

    // Needs the Open button to be active, since the first match is taken without a check.
    std::string OpenText() const
    {
        return drive::FindActive("PiggyBankView/Open").front()->GetComponentInChildren<ui::UILabel>()->Text();
    }

    /// Waits out "Please wait...", the store's dialog and the emptying.
    void Open(platform::StoreAnswer answer)
    {
        // The answer has to be set before the tap that leads to the store's dialog.
        platform::StoreStandIn::Instance().answer = answer;
        Tap("PiggyBankView/Open");
        StepSeconds(2.5f);
        // Input stays disabled while the purchase runs. A failed wait leaves only this helper, and
        // the calling test goes on.
        ASSERT_TRUE(StepUntil([] { return !ui::UICamera::InputDisabled(); }));
        StepSeconds(1);
    }

    Ref<PiggyBankManager> bank;
    Weak<player_state::InventoryManager> inventory;
    Ref<Fiber> fiber = New<Fiber>();
};

TEST_F(PiggyBankGameTest, APaidOpeningShowsTheStorePriceAndACancelBringsTheButtonBack)
{
    // 490 coins are above the required 300 and below the capacity of 500, which gives a paid
    // opening.
    bank->SetCollectedCoins(490);
    bank->SetCapacity(500);
    ASSERT_EQ(bank->GetCurrentState(), State::PaidOpening);
    const int coins = inventory->Coins();
    ShowBank();
    EXPECT_THAT(OpenText(), testing::StartsWith("Open now "));
    EXPECT_THAT(OpenText(), testing::HasSubstr("2,99"));
    EXPECT_TRUE(Active("PiggyBankView/Capacity"));
    EXPECT_TRUE(Active("PiggyBankView/Close"));

    Open(platform::StoreAnswer::Cancel);
    EXPECT_TRUE(Active("PiggyBankView/Open")) << "a cancel brings the button back";
    // A cancelled purchase pays out nothing, and the bank can be opened again right away.
    EXPECT_EQ(inventory->Coins(), coins);

    Open(platform::StoreAnswer::Approve);
    ASSERT_TRUE(StepUntil([] { return !ui::UIViewManager::Instance()->FindView<PiggyBankView>(); }));
    EXPECT_EQ(inventory->Coins(), coins + 490);
    EXPECT_EQ(bank->CollectedCoins(), 0);
    // One capacity step on top: 500 + 500.
    EXPECT_EQ(bank->Capacity(), 1000);
    EXPECT_TRUE(fiber->IsTerminated());
}

TEST_F(PiggyBankGameTest, TheLockedBankShowsItsLockItsTutorialAndItsClose)
{
    // Below the required 300 there is no opening to buy, so the lock and the info take the place
    // of the Open button.
    bank->SetCollectedCoins(120);
    ShowBank();
    EXPECT_FALSE(Active("PiggyBankView/Open"));
    EXPECT_TRUE(Active("PiggyBankView/Locked"));
    EXPECT_TRUE(Active("PiggyBankView/Info"));
    EXPECT_FALSE(Active("PiggyBankView/Capacity"));
    EXPECT_EQ(drive::FindActive("PiggyBankView/Bar/Label").front()->GetComponent<ui::UILabel>()->Text(), "120 / 500");
    EXPECT_TRUE(Active("PiggyBankView/Close"));
}

TEST_F(PiggyBankGameTest, FinishedAttemptsCountOnceAlsoAfterARetryAndQuittingCountsNothing)
{
    const auto controller = ManagerRepository::Get<PiggyBankSessionController>();
    const auto level = level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelProxy();
    const auto session = New<board::LevelSession>(level);
    using S = board::LevelSession::SessionState;

    controller->RegisterLevelSession(session);
    session->SetState(S::Playing);
    session->SetState(S::NoMoreMoves);
    session->SetState(S::Failed);
    // Reporting the same end twice must not count twice: one attempt gives 20 coins.
    session->SetState(S::Failed);
    EXPECT_EQ(bank->CollectedCoins(), 20);

    // Registering the same session again stands for a retry and makes a new attempt count: 10 for
    // the booster and 20 for the level, 50 in all.
    controller->RegisterLevelSession(session);
    session->SetState(S::Playing);
    session->InGameBoosterUsed.Raise();
    session->SetState(S::Completed);
    EXPECT_EQ(bank->CollectedCoins(), 50);

    controller->RegisterLevelSession(session);
    session->SetState(S::Playing);
    session->SetState(S::Abandoned);
    // Ends the tracking of the session, so the completion after it adds nothing.
    controller->GameSessionEnded();
    session->SetState(S::Completed);
    EXPECT_EQ(bank->CollectedCoins(), 50);
}

TEST_F(PiggyBankGameTest, TheProviderGrantsUnderItsTagsAndPricesFromTheShop)
{
    const auto provider = Cast<PiggyBankProvider>(bank->PiggyBankProvider());
    const int bombs = inventory->GetAmount("BoosterBomb");
    // The same item is listed twice to show that the -1 is left out and not subtracted from the 2.
    provider->GiveOfferItemsToPlayer({{"BoosterBomb", 2}, {"BoosterBomb", -1}});
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), bombs + 2) << "a negative amount is skipped";
    ASSERT_TRUE(bank->GetBuyOpenInAppProduct());
    EXPECT_EQ(bank->GetBuyOpenInAppProduct()->Identifier(), "com.velmoragames.fizzmere.iap.piggybankopen");
    EXPECT_THAT(bank->GetFormattedOfferPrice(), testing::HasSubstr("4,99"));
}

} // namespace
} // namespace fizzmere::purchases::piggy_bank
