/*
 * Covers the popups that sell a continue for coins: the plain one, the one with two offers, and
 * the one that adds a booster. Each test sets a coin balance, shows a view with its parameters,
 * taps a button and compares the closing result with the coins that remain. A purchase takes a
 * while because coins fly first, and the tests use that time to tap other buttons that must then
 * be ignored.
 */
#include "popups/level/PurchaseContinueView.h"

#include "board_view/systems/CoinPanel.h"
#include "engine/scene/Scene.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/level/SpecialOutOfMovesView.h"
#include "popups/shop/ShopView.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

#include <set>

namespace fizzmere::popups {
namespace {

using purchases::ShopItemIdentifier;
using ui::UIViewManager;

class PurchaseContinueViewTest : public BootedGameTest
{
protected:
    PurchaseContinueViewTest()
    {
        BootGame();
        StepSeconds(2);
        inventory = player_state::InventoryManager::Instance();
    }

    // Replaces the stored showing, so the helpers below refer to the view shown last.
    template <class T>
    Ref<ui::UIViewState> Show(ui::ViewParameters parameters)
    {
        shown = UIViewManager::Instance()->ShowView<T>(std::move(parameters));
        SettleViews();
        return shown;
    }

    // Takes a path from the view's root, which tells apart labels of the same name under different
    // parents, such as the two prices.
    std::string TextOf(std::string_view name) const
    {
        return shown->View()->Owner()->Find(name)->GetComponent<ui::UILabel>()->Text();
    }

    /// The coins that took off until the view closed.
    int CoinsFlownUntilClosed() const
    {
        // The same coin is seen on many polls, so the set keeps each one once. The pointers serve
        // only as identities and are not followed.
        std::set<const board_view::CoinAnimation*> coins;
        // An EXPECT is used because an ASSERT would need a function that returns nothing.
        EXPECT_TRUE(StepUntil([&] {
            for (const Weak<board_view::CoinAnimation>& coin : Scene::FindComponents<board_view::CoinAnimation>())
                coins.insert(coin.Get());
            return shown->HasClosed();
        }));
        return static_cast<int>(coins.size());
    }

    Weak<player_state::InventoryManager> inventory;
    Ref<ui::UIViewState> shown;
};

TEST_F(PurchaseContinueViewTest, TheSpecialViewSellsThePlainContinueAndTheSpecialOne)
{
    inventory->SetAmount("Coin", 500, {});
    Show<PurchaseSpecialContinueView>({Any(ShopItemIdentifier::ContinueSpecial), false});
    SaveScreenshot("special-continue");
    EXPECT_EQ(TextOf("Frame/Top/Title"), "Out of Moves!");
    EXPECT_EQ(TextOf("Buy/Price"), "70");
    EXPECT_EQ(TextOf("BuySpecial/Price"), "120");
    EXPECT_EQ(TextOf("Special/Bonus"), "+ Paint Brush");
    EXPECT_EQ(TextOf("Special/ResetBombs"), "");
    // Only the first of the three taps may count: the result is 1 and 70 coins are paid, leaving
    // 430.
    Tap("PurchaseSpecialContinueView/Buy");
    Tap("PurchaseSpecialContinueView/BuySpecial");
    Tap("PurchaseSpecialContinueView/Frame/Top/Close");
    EXPECT_EQ(CoinsFlownUntilClosed(), 5);
    EXPECT_TRUE(shown->ClosedWith(1));
    EXPECT_EQ(inventory->Coins(), 430);

    // The pooled view answers its buttons again.
    Show<PurchaseSpecialContinueView>({Any(ShopItemIdentifier::ContinueSpecial), false});
    Tap("PurchaseSpecialContinueView/BuySpecial");
    EXPECT_EQ(CoinsFlownUntilClosed(), 5);
    // The special offer reports 2 and costs 120, so 430 becomes 310. Five coins fly here too,
    // although the price is higher.
    EXPECT_TRUE(shown->ClosedWith(2));
    EXPECT_EQ(inventory->Coins(), 310);
}

TEST_F(PurchaseContinueViewTest, AfterBombsBothButtonsSellThatContinueAndResetTheBombs)
{
    inventory->SetAmount("Coin", 500, {});
    // For this item both buttons carry the same price of 90, and both offers mention the reset,
    // unlike the special item above.
    Show<PurchaseSpecialContinueView>({Any(ShopItemIdentifier::ContinueAfterBombs), true});
    EXPECT_EQ(TextOf("Frame/Top/Title"), "Bombs are about to explode!");
    EXPECT_EQ(TextOf("Buy/Price"), "90");
    EXPECT_EQ(TextOf("BuySpecial/Price"), "90");
    EXPECT_EQ(TextOf("Plain/ResetBombs"), "+ Reset Bombs");
    EXPECT_EQ(TextOf("Special/ResetBombs"), "+ Reset Bombs");
}

TEST_F(PurchaseContinueViewTest, TooFewCoinsOpenTheShopForTheShortfallAndLeaveTheViewUsable)
{
    inventory->SetAmount("Coin", 20, {});
    Show<PurchaseContinueView>({Any(ShopItemIdentifier::Continue), false});
    Tap("PurchaseContinueView/Buy");
    SettleViews();
    ASSERT_TRUE(UIViewManager::Instance()->FindView<ShopView>());
    // Coins that arrive while the shop is open are counted with those held when it opened.
    inventory->SetAmount("Coin", 60, {});
    Tap("ShopView/Close");
    SettleViews();
    EXPECT_FALSE(shown->HasClosed());
    // The balance changed while the shop was in front, so the view's own counter must have caught
    // up.
    EXPECT_EQ(TextOf("Coins/Label"), "60");

    Tap("PurchaseContinueView/Frame/Top/Close");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
    // Leaving without a purchase reports 0 and keeps the coins.
    EXPECT_TRUE(shown->ClosedWith(0));
    EXPECT_EQ(inventory->Coins(), 60);
}

TEST_F(PurchaseContinueViewTest, TheContinueWithABoosterClosesWithItsIdAndNotDuringThePurchase)
{
    inventory->SetAmount("Coin", 500, {});
    Show<SpecialOutOfMovesView>({Any(), Any(std::string("BoosterMagic"))});
    EXPECT_EQ(TextOf("Offer/Booster"), "+ Magic");
    Tap("SpecialOutOfMovesView/Buy");
    Step();
    // This tap falls into the running purchase and must not turn it into a cancel. The view still
    // closes with the booster's id, and 120 of the 500 coins are gone.
    Tap("SpecialOutOfMovesView/Frame/Top/Close");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 5));
    EXPECT_TRUE(shown->ClosedWith(std::string("BoosterMagic")));
    EXPECT_EQ(inventory->Coins(), 380);

    Show<SpecialOutOfMovesView>({Any(), Any(std::string("BoosterMagic"))});
    Tap("SpecialOutOfMovesView/Frame/Top/Close");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
    // Without a purchase the result is the number 0, not an id, so nothing of the previous
    // showing's result remains.
    EXPECT_TRUE(shown->ClosedWith(0));
    EXPECT_EQ(inventory->Coins(), 380);
}

} // namespace
} // namespace fizzmere::popups
