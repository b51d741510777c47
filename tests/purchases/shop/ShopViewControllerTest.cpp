#include "purchases/shop/ShopViewController.h"

#include "engine/resources/Resources.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardView.h"
#include "popups/shop/ShopView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/core/Shop.h"
#include "purchases/shop/ShopViewItem.h"
#include "purchases/store/InAppProduct.h"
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
        // inventory is empty only until the first call, so later calls reuse the running game.
        // They replace controller and fiber, and a test that still needs the earlier controller
        // must keep its own Ref.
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
        // ASSERT needs a function that returns void, which is why Open leaves its results in
        // fields.
        ASSERT_TRUE(controller->ShopView());
    }

    /// An entry of the shop, tapped.
    Weak<ShopViewItem> Tapped(const ShopItem& item)
    {
        const Weak<popups::ShopViewBase> shop = controller->ShopView();
        const auto entry = Instantiate(Resources::Require<ShopViewItem>("Shop/CoinsEntry"), shop->Owner());
        entry->Initialize(item, false);
        // Raising the event skips the touch input, so the tap reaches its subscribers even while
        // input is off. The entry is a fresh one under the shop, not a row of its list.
        shop->ShopItemClickedHandler.Raise(*entry);
        return entry;
    }

    bool ShopIsOpen() const { return !fiber->IsTerminated(); }

    /// Waits until the rewards of a purchase have been shown, the view has closed itself and the shop has had time
    /// to close.
    void WaitForTheRewards()
    {
        // Waiting for the view to appear has to come first: until it does, the second condition
        // would hold at once.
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
        // needed is what is missing on top of held, not the full price. In the first case the shop
        // closes at 100 + 400 = 500 coins. In the second it stays open at 700, although that is
        // above 400, and closes at 900.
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
        // The shop view is pooled, so the old one gets time to finish closing before the next
        // Open.
        SettleViews();
    }
}

TEST_F(ShopViewControllerTest, TapsDuringAPurchaseAreIgnoredAndInputIsOffOnlyForItsRewards)
{
    Open(0, 0);
    const auto counter = UIViewManager::Instance()->FindOverlay<popups::CurrencyOverlay>()->coinButton->coins;
    Tapped(FreeCoins(200));
    // Neither pack of 5000 may count: this one comes while the first purchase is under way, the
    // later one while its rewards are shown. A pack let through would show in the 200 coins
    // expected at the end.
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
    // Input has to come back although the controller that started the purchase has ended, and the
    // shop has to go without a press on its close button.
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

    // Keeps the first controller alive, so that the single subscriber counted below means it has
    // unsubscribed and not just been destroyed.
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
    // Fills the open list anew with one more pack, placed after the first. The old rows have to be
    // replaced and not added to: six names, not eleven.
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
    // Set before Open, which boots the game. The first pack has coins but no IAPIdentifier, the
    // second an IAPIdentifier but no contents.
    OverrideConfiguration("ShopConfig", R"({"ShopItems": [
        {"Identifier": "ShopItemCoinPack1", "InventoryItems": [{"Type": "Coin", "Amount": 100}]},
        {"Identifier": "ShopItemCoinPack2", "IAPIdentifier": "coinpack2"}]})");
    Open(0, 0);
    EXPECT_TRUE(Listed().empty());
}

/// Over the stand-in store, as the player meets it.
class CoinShopOverTheStoreTest : public BootedGameTest
{
protected:
    CoinShopOverTheStoreTest()
    {
        BootGame();
        // A constructor cannot use ASSERT, so a store that does not get ready is reported here and
        // the test still runs.
        EXPECT_TRUE(StepUntil([] { return Built<iap::IProducts>()->HasStoreReadyProducts(); }));
        StepSeconds(1);
        inventory = InventoryManager::Instance();
    }

    static platform::StoreStandIn& Stand() { return platform::StoreStandIn::Instance(); }

    /// Waits out "Please wait...", the store's dialog and the rewards of a pack that was paid.
    void Buy(std::string_view pack, platform::StoreAnswer answer)
    {
        Stand().answer = answer;
        Tap(std::string(pack) + "/Buy");
        // Right after the tap, input may still be on with no rewards shown, which would satisfy
        // the wait below too early. The same wait serves a cancelled purchase, which has no
        // rewards.
        StepSeconds(2.5f);
        ASSERT_TRUE(StepUntil([] { return !UICamera::InputDisabled() && !ShowsRewards(); }));
        StepSeconds(1);
    }

    Weak<InventoryManager> inventory;
};

TEST_F(CoinShopOverTheStoreTest, AShortContinueWaitsForTheWholePriceAndThenFollows)
{
    inventory->SetAmount("Coin", 100, {});
    const auto result = New<IShop::Outcome>();
    // Purchase opens the shop by itself, as 100 coins do not cover 500. The outcome arrives
    // through result, so it is read only once the fiber has ended.
    const auto continued =
        New<Fiber>(Built<IShop>()->Purchase(New<CoinPurchase>(500, GameItemsPackage{}), "Continue", result));
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(UIViewManager::Instance()->FindView<popups::ShopView>()); }));
    SettleViews();

    Buy("ShopItemCoinPack2", platform::StoreAnswer::Cancel);
    EXPECT_EQ(inventory->Coins(), 100);
    Buy("ShopItemCoinPack2", platform::StoreAnswer::Approve);
    // Pack 2 brings 330 and pack 1 brings 100: 100 + 330 = 430 is not enough, 430 + 100 = 530 is.
    // The purchase then takes its 500, which leaves 30.
    EXPECT_EQ(inventory->Coins(), 430);
    EXPECT_FALSE(continued->IsTerminated()) << "400 coins were missing, but the price is 500";

    Buy("ShopItemCoinPack1", platform::StoreAnswer::Approve);
    ASSERT_TRUE(StepUntil([&] { return continued->IsTerminated(); }));
    EXPECT_TRUE(result->value.success);
    EXPECT_EQ(inventory->Coins(), 30);
}

TEST_F(CoinShopOverTheStoreTest, TapsWhileTheStoreAnswersBuyNothingMore)
{
    inventory->SetAmount("Coin", 0, {});
    ShopViewController::Open();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(UIViewManager::Instance()->FindView<popups::ShopView>()); }));
    SettleViews();
    EXPECT_EQ(UIViewManager::Instance()
                  ->FindView<popups::ShopView>()
                  ->Owner()
                  ->Find("List")
                  ->FindDescendant("ShopItemCoinPack1")
                  ->Find("Buy/Label")
                  ->GetComponent<ui::UILabel>()
                  ->Text(),
              "0,99 €")
        << "the store's own text";

    Stand().answer = platform::StoreAnswer::Hold;
    Tap("ShopItemCoinPack1/Buy");
    StepSeconds(1);
    // A further purchase would now be approved, so a tap that got through would show in the coins.
    // The messages below go straight to the rows, past any switched-off input, while the first
    // purchase stays held until AnswerHeld.
    Stand().answer = platform::StoreAnswer::Approve;
    for (const Weak<ShopViewItem>& entry :
         UIViewManager::Instance()->FindView<popups::ShopView>()->Owner()->GetComponentsInChildren<ShopViewItem>())
        entry->Owner()->SendMessage("Clicked");
    StepSeconds(1);
    ASSERT_TRUE(Stand().AnswerHeld(platform::StoreAnswer::Approve));
    // The first purchase is still the shop's, and ends in its rewards rather than as a late delivery.
    ASSERT_TRUE(StepUntil(ShowsRewards, 5));
    ASSERT_TRUE(StepUntil([] { return !UICamera::InputDisabled() && !ShowsRewards(); }));
    StepSeconds(2);
    EXPECT_EQ(inventory->Coins(), 100);
}

} // namespace
} // namespace fizzmere::purchases
