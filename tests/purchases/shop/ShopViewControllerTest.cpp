#include "purchases/shop/ShopViewController.h"

#include "engine/resources/Resources.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardView.h"
#include "popups/shop/ShopView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/shop/ShopViewItem.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

namespace fizzmere::purchases {
namespace {

using namespace player_state;
using ui::UICamera;
using ui::UIViewManager;

bool ShowsRewards()
{
    return static_cast<bool>(UIViewManager::Instance()->FindView<popups::RewardView>());
}

/// Free packs of coins, which the shop hands out at once, stand for packs that the store has approved.
ShopItem FreeCoins(int amount)
{
    return {"ShopItemTestCoins", "", 0, "", {{"Coin", amount}}};
}

class ShopViewControllerTest : public BootedGameTest
{
protected:
    /// As a caller short of coins runs it: on a fiber of its own, until the shop has closed. The first boots the game.
    void Open(int held, int needed)
    {
        if (!inventory)
        {
            BootGame();
            StepSeconds(2);
            inventory = InventoryManager::Instance();
        }
        inventory->SetAmount("Coin", held, {});
        controller = New<ShopViewController>(needed);
        fiber = New<Fiber>();
        fiber->Start(controller);
        SettleViews();
        ASSERT_TRUE(controller->ShopView());
    }

    /// An entry of the shop, tapped.
    Weak<ShopViewItem> Tapped(const ShopItem& item)
    {
        const Weak<popups::ShopViewBase> shop = controller->ShopView();
        const auto entry = Instantiate(Resources::Require<ShopViewItem>("Shop/CoinsEntry"), shop->Owner());
        entry->Initialize(item, false);
        shop->ShopItemClickedHandler.Raise(*entry);
        return entry;
    }

    bool ShopIsOpen() const { return !fiber->IsTerminated(); }

    /// Waits until the rewards of a purchase have been shown, the view has closed itself and the shop has had time
    /// to close.
    void WaitForTheRewards()
    {
        ASSERT_TRUE(StepUntil(ShowsRewards));
        ASSERT_TRUE(StepUntil([] { return !ShowsRewards(); }));
        StepSeconds(1);
    }

    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        // The list hides the rows that are scrolled out of sight.
        const Weak<SceneObject> list = controller->ShopView()->Owner()->FindDescendant("List");
        for (const Weak<ShopViewItem>& entry : list->GetComponentsInChildren<ShopViewItem>(Inactive::Include))
            names.push_back(entry->Owner()->Name());
        return names;
    }

    Weak<InventoryManager> inventory;
    Ref<ShopViewController> controller;
    Ref<Fiber> fiber;
};

TEST_F(ShopViewControllerTest, AShortShopClosesOnceTheWholePriceIsHeld)
{
    struct Case
    {
        int held, needed;
        std::vector<bool> openAfterEachPack;
    };
    // Two packs of 200 each time; with 0 only the player closes the shop.
    for (const Case& test : {Case{100, 400, {true, false}}, Case{500, 400, {true, false}}, Case{300, 0, {true, true}}})
    {
        Open(test.held, test.needed);
        for (std::size_t pack = 0; pack < test.openAfterEachPack.size(); ++pack)
        {
            Tapped(FreeCoins(200));
            WaitForTheRewards();
            EXPECT_EQ(ShopIsOpen(), test.openAfterEachPack[pack]) << test.held << " + " << 200 * (pack + 1);
        }
        if (ShopIsOpen())
        {
            Tap("ShopView/Close");
            ASSERT_TRUE(StepUntil([&] { return !ShopIsOpen(); }));
        }
        EXPECT_EQ(inventory->Coins(), test.held + 400);
        SettleViews();
    }
}

TEST_F(ShopViewControllerTest, TapsDuringAPurchaseAreIgnoredAndInputIsOffOnlyForItsRewards)
{
    Open(0, 0);
    const auto counter = UIViewManager::Instance()->FindOverlay<popups::CurrencyOverlay>()->coinButton->coins;
    Tapped(FreeCoins(200));
    Tapped(FreeCoins(5000));
    ASSERT_TRUE(StepUntil(ShowsRewards));
    EXPECT_TRUE(UICamera::InputDisabled());
    Tapped(FreeCoins(5000));
    EXPECT_EQ(UIViewManager::Instance()
                  ->FindView<popups::RewardView>()
                  ->Owner()
                  ->FindDescendant("Title")
                  ->GetComponent<ui::UILabel>()
                  ->Text(),
              "Purchase successful");
    SaveScreenshot("shop-rewards");

    ASSERT_TRUE(StepUntil([] { return !ShowsRewards(); }));
    Step(2);
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_EQ(inventory->Coins(), 200);
    EXPECT_EQ(counter->Text(), "200");
    EXPECT_TRUE(ShopIsOpen());
}

TEST_F(ShopViewControllerTest, AnEndedControllerGivesInputBackAndTakesItsShop)
{
    Open(50, 0);
    Tapped(FreeCoins(200));
    ASSERT_TRUE(StepUntil(ShowsRewards));
    EXPECT_TRUE(UICamera::InputDisabled());

    // The rewards go on by themselves, and keep input off while they fly.
    fiber->Terminate();
    ASSERT_TRUE(StepUntil([] { return !ShowsRewards(); }));
    SettleViews();
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_FALSE(UIViewManager::Instance()->FindView<popups::ShopView>());
}

TEST_F(ShopViewControllerTest, TheCounterClosesTheShopAndASecondShopHasItsOwnTaps)
{
    Open(0, 0);
    const Weak<popups::ShopViewBase> first = controller->ShopView();
    Tap("CurrencyOverlay/Coins");
    ASSERT_TRUE(StepUntil([&] { return !ShopIsOpen(); }));
    SettleViews();

    const Ref<ShopViewController> earlier = controller;
    Open(0, 0);
    EXPECT_EQ(controller->ShopView(), first) << "the shop is pooled";
    EXPECT_EQ(controller->ShopView()->ShopItemClickedHandler.SubscriberCount(), 1);
    Tapped(FreeCoins(10));
    WaitForTheRewards();
    EXPECT_EQ(inventory->Coins(), 10);
}

TEST_F(ShopViewControllerTest, TheListHoldsTheStoresCoinPacksInTheirOrder)
{
    Open(0, 0);
    SaveScreenshot("shop");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"ShopItemCoinPack1", "ShopItemCoinPack2", "ShopItemCoinPack3",
                                                  "ShopItemCoinPack4", "ShopItemCoinPack5"}));
    const auto shop = Cast<popups::ShopView>(controller->ShopView());
    shop->Initialize(true);
    Step();
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"ShopItemCoinPack1", "ShopItemNewPackOfCoins2Tier5", "ShopItemCoinPack2",
                                        "ShopItemCoinPack3", "ShopItemCoinPack4", "ShopItemCoinPack5"}));
    std::vector<std::string> bestOffers;
    for (const Weak<ShopViewItem>& entry : shop->Owner()->GetComponentsInChildren<ShopViewItem>())
        if (entry->Owner()->FindDescendant("BestOffer")->IsActiveSelf())
            bestOffers.push_back(entry->Owner()->Name());
    EXPECT_EQ(bestOffers, std::vector<std::string>{"ShopItemCoinPack3"});
}

TEST_F(ShopViewControllerTest, PacksWithoutAStoreProductAreNotListed)
{
    OverrideConfiguration("ShopConfig", R"({"ShopItems": [
        {"Identifier": "ShopItemCoinPack1", "InventoryItems": [{"Type": "Coin", "Amount": 100}]},
        {"Identifier": "ShopItemCoinPack2", "IAPIdentifier": "coinpack2"}]})");
    Open(0, 0);
    EXPECT_TRUE(Listed().empty());
}

} // namespace
} // namespace fizzmere::purchases
