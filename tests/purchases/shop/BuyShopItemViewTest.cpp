/*
 * Checks the view that sells one item for coins, in a booted game, along with the coin animation
 * and the entries of the shop. The tests go through Offer, which sets the stock, opens the view
 * and lets it settle; then they press or send messages and read back inventory, labels and close
 * code. The inventory is one instance for the whole test, so amounts carry over until they are set
 * again.
 */
#include "purchases/shop/BuyShopItemView.h"

#include "engine/resources/Resources.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/shop/ShopView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/core/CoinAnimation.h"
#include "purchases/shop/ShopViewItem.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

namespace fizzmere::purchases {
namespace {

using namespace player_state;
using namespace ui;

class BuyShopItemViewTest : public BootedGameTest
{
protected:
    // Boots on the first call only, while inventory is still empty, so a test may offer the item
    // twice in one game. The returned state stays usable after the view has closed, which is when
    // ClosedWith is asked.
    Ref<UIViewState> Offer(int coins, bool isTutorial = false)
    {
        if (!inventory)
            BootGame();
        inventory = InventoryManager::Instance();
        inventory->SetAmount("Coin", coins, {});
        inventory->SetAmount("BoosterBomb", 0, {});
        const ShopItem item = *Built<IShopManager>()->GetShopItem("ShopItemBoosterBomb");
        const auto shown = UIViewManager::Instance()->ShowView<BuyShopItemView>({Any(item), Any(isTutorial)});
        SettleViews();
        return shown;
    }

    static std::string TextAt(const Weak<SceneObject>& root, std::string_view path)
    {
        return root->Find(path)->GetComponent<UILabel>()->Text();
    }

    Weak<InventoryManager> inventory;
};

TEST_F(BuyShopItemViewTest, BuysOnceWhateverIsPressedMeanwhile)
{
    const auto shown = Offer(500);
    SaveScreenshot("buy-item");
    const auto root = shown->View()->Owner();
    EXPECT_EQ(TextAt(root, "Buy/Label"), "Buy   120[C]");
    Tap("BuyShopItemView/Buy");
    // These messages go straight to the view's object, so switched-off input does not hold them
    // back. One purchase leaves 500 - 120 = 380 coins and 3 bombs; a second would show as 260 and
    // 6.
    root->SendMessage("BuyButtonPressed");
    root->SendMessage("CloseButtonPressed");
    RunToEnd(shown->WaitForClose());
    EXPECT_TRUE(shown->ClosedWith(0));
    EXPECT_EQ(inventory->Coins(), 380);
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 3);
    EXPECT_TRUE(StepUntil([] { return !UICamera::InputDisabled(); }));
}

TEST_F(BuyShopItemViewTest, TooFewCoinsKeepItOpenAndTheTutorialIsFree)
{
    auto shown = Offer(100);
    // 119 is one coin below the price of 120.
    for (const int coins : {100, 119})
    {
        inventory->SetAmount("Coin", coins, {});
        Tap("BuyShopItemView/Buy");
        SettleViews();
        ASSERT_TRUE(UIViewManager::Instance()->FindView<popups::ShopView>());
        Tap("ShopView/Close");
        SettleViews();
        EXPECT_FALSE(shown->View()->IsClosing());
    }
    PressBack();
    RunToEnd(shown->WaitForClose());
    EXPECT_TRUE(shown->ClosedWith(1));
    EXPECT_EQ(inventory->Coins(), 119);

    shown = Offer(500, true);
    Tap("BuyShopItemView/Buy");
    RunToEnd(shown->WaitForClose());
    EXPECT_TRUE(shown->ClosedWith(0));
    // The tutorial purchase closes with 0 like a paid one, but takes no coins and adds no bomb.
    EXPECT_EQ(inventory->Coins(), 500);
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 0);
}

TEST_F(BuyShopItemViewTest, ATerminatedCoinAnimationGivesInputAndTheCounterBack)
{
    Offer(500);
    const auto counter = UIViewManager::Instance()->FindOverlay<popups::CurrencyOverlay>()->coinButton->coins;
    const auto fiber = New<Fiber>();
    fiber->Start(CoinAnimation::AnimateCoins(70, {}));
    StepSeconds(0.5f);
    inventory->SetAmount("Coin", 7, {});
    Step(2);
    EXPECT_TRUE(UICamera::InputDisabled());
    // The counter keeps its old text while the animation runs, although only 7 coins are held by
    // now. Ending the fiber midway has to bring it up to date.
    EXPECT_EQ(counter->Text(), "500");

    fiber->Terminate();
    Step();
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_EQ(counter->Text(), "7");
}

TEST_F(BuyShopItemViewTest, TheCoinAnimationFliesOneCoinOrFive)
{
    Offer(500);
    const auto animator = UIViewManager::Instance()->FindOverlay<popups::CurrencyOverlay>()->coinAnimator;
    for (const auto& [amount, pieces] : {std::pair{0, 0}, {1, 1}, {2, 5}, {300, 5}})
    {
        const auto fiber = New<Fiber>();
        fiber->Start(CoinAnimation::AnimateCoins(amount, {}));
        // No step lies between Start and this line, so input has to go off before the animation
        // first waits.
        EXPECT_EQ(UICamera::InputDisabled(), amount > 0) << amount;
        int flying = 0;
        ASSERT_TRUE(StepUntil([&] {
            // One child is not a flying coin, so six children count as five. The maximum is kept
            // because the number changes during the flight.
            flying = std::max(flying, animator->Owner()->ChildCount() - 1);
            return fiber->IsTerminated();
        }));
        EXPECT_EQ(flying, pieces) << amount;
        EXPECT_FALSE(UICamera::InputDisabled());
    }
}

TEST_F(BuyShopItemViewTest, ShopEntriesShowTheirItem)
{
    // Both overrides come before Offer, which boots the game and looks up the bomb among the
    // ShopItems.
    OverrideConfiguration("ShopConfig",
                          R"({"ShowInfiniteLifeRibbon": true, "ShowBestOfferSticker": true, "ShowSaveAmountText": true,
        "ShopItems": [{"Identifier": "ShopItemBoosterBomb"}]})");
    OverrideConfiguration("ShopExtraConfig", R"({"PopularBundle": "ShopItemFreebie"})");
    const auto root = Offer(0)->View()->Owner();
    const auto place = [&](std::string_view path, float y, const ShopItem& item) {
        const auto entry = Instantiate(Resources::Load<SceneObject>(path), root);
        entry->SetLayerRecursively(root->Layer());
        entry->SetLocalPosition({0, y, -5});
        entry->GetComponent<ShopViewItem>()->Initialize(item, true);
        return entry;
    };
    ShopItem item{
        "ShopItemFreebie", "pack", 25, "unlimitedLives", {{"Coin", 900}, {"UnlimitedLives", 5400}, {"BoosterBomb", 2}}};

    const auto pack = place("Shop/CoinsEntry", 200, item);
    EXPECT_EQ(TextAt(pack, "Buy/Label"), "-");
    EXPECT_EQ(TextAt(pack, "SaveAmount"), "25%");
    EXPECT_TRUE(pack->Find("BestOffer")->IsActiveSelf());

    const auto bundle = place("Shop/BundleEntry", -40, item);
    // 5400 seconds / 3600 = 1.5 hours.
    EXPECT_EQ(TextAt(bundle, "Unlimited/Time"), "1.5h");
    EXPECT_EQ(bundle->Find("Rewards")->ChildCount(), 1);
    EXPECT_TRUE(bundle->Find("MostPopular")->IsActiveSelf());
    EXPECT_FALSE(bundle->Find("BestValue")->IsActiveSelf());
    Step(2);
    SaveScreenshot("shop-entries");

    item.currencyPrice = 0;
    // The same entry is filled a second time, so Initialize has to hide what the first call
    // showed: a currencyPrice of 25 gave the text 25%, and 0 removes both text and sticker.
    pack->GetComponent<ShopViewItem>()->Initialize(item, true);
    EXPECT_FALSE(pack->Find("SaveAmount")->IsActiveSelf());
    EXPECT_FALSE(pack->Find("BestOffer")->IsActiveSelf());
}

} // namespace
} // namespace fizzmere::purchases
