/*
 * Opens the ticket shop for a needed rank, or for none, and checks its packs, its best offer and
 * when it closes. A tab changes which rank's packs fill the same entries; the cheapest ticket gets
 * the sticker, with its saving against the dearest. Once a purchase of the needed rank has been
 * answered, the shop closes, while a purchase of another rank leaves it open. Tests that need
 * exact savings put their own prices into the configuration before the boot; the others use the
 * sample packs and the store's prices.
 */
#include "popups/shop/TicketShopView.h"

#include "events/tournament/views/TournamentRankSelectButton.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/InventoryManager.h"
#include "purchases/tickets/TicketPanel.h"
#include "purchases/tickets/TicketShopItem.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::popups {
namespace {

using events::TournamentRank;
using events::TournamentRankSelectButton;
using ui::UIViewManager;

/// Coin-priced packs, so that the saving follows from the prices here alone; identifiers in several cases.
constexpr char CoinPricedPacks[] = R"({"ShopItems": [
    {"Identifier": "GoldSmall", "IAPIdentifier": "TicketsGOLD1", "CurrencyPrice": 10, "Tag": "tickets", "InventoryItems": [{"Type": "TicketGold", "Amount": 10}]},
    {"Identifier": "GoldMiddle", "IAPIdentifier": "ticketsGold3", "CurrencyPrice": 24, "Tag": "tickets", "InventoryItems": [{"Type": "TicketGold", "Amount": 30}]},
    {"Identifier": "GoldLarge", "IAPIdentifier": "TicketsGold6", "CurrencyPrice": 36, "Tag": "tickets", "InventoryItems": [{"Type": "TicketGold", "Amount": 60}]},
    {"Identifier": "GoldCoins", "IAPIdentifier": "goldcoins", "CurrencyPrice": 1, "Tag": "coins", "InventoryItems": [{"Type": "Coin", "Amount": 60}]},
    {"Identifier": "SilverA", "IAPIdentifier": "silverpack-a", "CurrencyPrice": 10, "Tag": "tickets", "InventoryItems": [{"Type": "TicketSilver", "Amount": 10}]},
    {"Identifier": "SilverB", "IAPIdentifier": "silverpack-b", "CurrencyPrice": 6, "Tag": "tickets", "InventoryItems": [{"Type": "TicketSilver", "Amount": 10}]},
    {"Identifier": "SilverC", "IAPIdentifier": "silverpack-c", "CurrencyPrice": 6, "Tag": "tickets", "InventoryItems": [{"Type": "TicketSilver", "Amount": 10}]}
]})";

class TicketShopViewTest : public BootedGameTest
{
protected:
    // Without parameters no rank is needed, which is a case of its own: the shop then opens on
    // bronze.
    Ref<ui::UIViewStateGeneric<TicketShopView>> Show(ui::ViewParameters parameters = {})
    {
        const auto shown = UIViewManager::Instance()->ShowView<TicketShopView>(std::move(parameters));
        SettleViews();
        return shown;
    }

    // Gives one text for each entry, in the order of the entries. A hidden label gives "-",
    // because its text alone would not tell that the player cannot see it.
    static std::vector<std::string> Shown(const TicketShopView& view, std::string_view part)
    {
        std::vector<std::string> texts;
        for (const Weak<purchases::TicketShopItem>& entry : view.Entries())
        {
            const auto label = entry->Owner()->FindDescendant(part)->GetComponentInChildren<ui::UILabel>();
            texts.push_back(label->Owner()->IsActiveInHierarchy() ? label->Text() : "-");
        }
        return texts;
    }

    static std::vector<bool> Stickers(const TicketShopView& view)
    {
        std::vector<bool> shown;
        for (const Weak<purchases::TicketShopItem>& entry : view.Entries())
            shown.push_back(entry->Owner()->FindDescendant("BestOffer")->IsActiveSelf());
        return shown;
    }

    static void TapTab(const TicketShopView& view, std::string_view tab)
    {
        Tap(fmt::format("TicketShopView/{}/TournamentRankSelectButton", tab));
        SettleViews();
        (void)view;
    }

    static int Held(const std::string& item) { return player_state::InventoryManager::Instance()->GetAmount(item); }
};

TEST(TicketShopSaving, RoundsDownToWholePercentThenToTheNearestFive)
{
    // The two roundings come one after the other: 0.125 becomes 12 and then 10, and 0.3333 becomes
    // 33 and then 35. The last step can also go up to a full 100, as 0.999 does by way of 99.
    for (const auto& [saved, text] : {std::pair{0.3333, "35"}, {0.125, "10"}, {0.0, "0"}, {0.4, "40"}, {0.999, "100"}})
        EXPECT_EQ(TicketShopView::MakeNiceDiscountNumber(saved), text) << saved;
}

TEST_F(TicketShopViewTest, MarksTheCheapestTicketsAndTheirSavingInBothFillsWhateverTheCaseOfTheirIds)
{
    // Has to come before the boot, which loads the configuration. The pack "goldcoins" has gold in
    // its identifier and the lowest price, but it gives coins, so it must neither be listed nor
    // win the offer.
    OverrideConfiguration("ShopConfig", CoinPricedPacks);
    BootGame();
    const auto shop = Show({Any(TournamentRank::Gold)});
    const TicketShopView& view = *shop->View();
    // Tickets at 1.0, 0.8 and 0.6: the third saves 40% against the first.
    ASSERT_EQ(view.Entries().size(), 3u) << "the coins' pack is no ticket pack";
    EXPECT_EQ(Shown(view, "Amount"), (std::vector<std::string>{"10", "30", "60"}));
    EXPECT_EQ(Shown(view, "SaveAmount"), (std::vector<std::string>{"-", "-", "40%"}));
    EXPECT_EQ(Stickers(view), (std::vector<bool>{false, false, true}));
    // Entries are named by their index from 0. The purchase tests rely on this when they tap
    // "Ticket0" or "Ticket2".
    EXPECT_EQ(view.Entries()[2]->Owner()->Name(), "Ticket2");

    // Two packs as cheap as each other: the earlier one is the offer. Switching changes the same entries.
    const std::vector<Weak<purchases::TicketShopItem>> goldEntries = view.Entries();
    TapTab(view, "Silver");
    EXPECT_EQ(view.SelectedRank(), TournamentRank::Silver);
    // The same objects are still there, so a tab refills the entries and does not build new ones.
    EXPECT_EQ(view.Entries(), goldEntries);
    EXPECT_EQ(Stickers(view), (std::vector<bool>{false, true, false}));
    // Silver tickets cost 1.0, 0.6 and 0.6 each. The second and third tie, and only the earlier is
    // marked, with 1 - 0.6 = 40%.
    EXPECT_EQ(Shown(view, "SaveAmount"), (std::vector<std::string>{"-", "40%", "-"}));

    // Going back fills the entries by the refresh and not by the first fill, so the gold
    // identifiers in mixed case have to match there too.
    TapTab(view, "Gold");
    EXPECT_EQ(Shown(view, "Amount"), (std::vector<std::string>{"10", "30", "60"})) << "the refresh matches as the fill";
}

TEST_F(TicketShopViewTest, OpensOnBronzeWithoutAMarkedTabWhenNoRankIsNeeded)
{
    BootGame();
    // Set before the shop opens, so that its label of held tickets has something to show.
    player_state::InventoryManager::Instance()->SetAmount("TicketBronze", 2, {});
    const auto shop = Show();
    const TicketShopView& view = *shop->View();
    EXPECT_EQ(view.SelectedRank(), TournamentRank::Bronze);
    // Bronze is selected, but no tab is marked, since a mark would suggest that a rank is needed.
    for (const auto& tab : {"Bronze", "Silver", "Gold"})
        EXPECT_FALSE(view.Owner()
                         ->FindDescendant(tab)
                         ->GetComponentInChildren<TournamentRankSelectButton>(Inactive::Include)
                         ->Selected())
            << tab;
    // The sample packs, at the store's prices: 0.99, 0.83 and 0.67 a ticket.
    EXPECT_EQ(Shown(view, "Amount"), (std::vector<std::string>{"1", "3", "6"}));
    EXPECT_EQ(Shown(view, "Buy"), (std::vector<std::string>{"0,99 €", "2,49 €", "3,99 €"}));
    // A ticket costs 0.99 in the first pack and 3.99 / 6 = 0.665 in the third. The saving of 0.328
    // is cut to 32 and then rounded to 30.
    EXPECT_EQ(Shown(view, "SaveAmount"), (std::vector<std::string>{"-", "-", "30%"}));
    EXPECT_EQ(view.Owner()->FindDescendant("Held")->GetComponentInChildren<ui::UILabel>()->Text(), "2");
}

TEST_F(TicketShopViewTest, ABoughtPackOfTheNeededRankClosesTheShopAndAnotherRankKeepsItOpen)
{
    BootGame();
    auto& store = platform::StoreStandIn::Instance();
    store.answer = platform::StoreAnswer::Approve;
    const auto shop = Show({Any(TournamentRank::Silver)});
    // Gold is not the needed rank. Its second pack holds three tickets, and buying it must leave
    // the shop open.
    TapTab(*shop->View(), "Gold");
    Tap("TicketShopView/Ticket1/Buy");
    ASSERT_TRUE(StepUntil([&] { return Held("TicketGold") == 3; }, 10));
    // The tickets are already held here. The extra time lets a wrong close that comes after the
    // delivery show itself.
    StepSeconds(2);
    EXPECT_FALSE(shop->HasClosed());

    TapTab(*shop->View(), "Silver");
    Tap("TicketShopView/Ticket0/Buy");
    ASSERT_TRUE(StepUntil([&] { return shop->HasClosed(); }, 10));
    EXPECT_TRUE(shop->ClosedWith(1));
    EXPECT_EQ(Held("TicketSilver"), 1);
    // Both purchases were charged, the gold pack and the silver one.
    EXPECT_EQ(store.Charged(), 2);
}

TEST_F(TicketShopViewTest, ACancelledPurchaseOfTheNeededRankClosesTheShopAsWell)
{
    BootGame();
    platform::StoreStandIn::Instance().answer = platform::StoreAnswer::Cancel;
    const auto shop = Show({Any(TournamentRank::Bronze)});
    Tap("TicketShopView/Ticket2/Buy");
    ASSERT_TRUE(StepUntil([&] { return shop->HasClosed(); }, 10));
    // The result is 1 although nothing was bought, so a caller cannot read success from it and has
    // to look at the tickets held.
    EXPECT_TRUE(shop->ClosedWith(1));
    EXPECT_EQ(Held("TicketBronze"), 0);
}

TEST_F(TicketShopViewTest, ASecondPressWhileThePurchaseWaitsBuysNothing)
{
    BootGame();
    auto& store = platform::StoreStandIn::Instance();
    // Hold keeps the purchase open until AnswerHeld is called, which leaves time for a second
    // press.
    store.answer = platform::StoreAnswer::Hold;
    const auto shop = Show({Any(TournamentRank::Gold)});
    Tap("TicketShopView/Ticket0/Buy");
    StepSeconds(1);
    // The store's dialog covers the game, so the press comes as the button would send it.
    ASSERT_TRUE(shop->View()->Entries()[2]->Owner()->SendMessage("ButtonClicked", Any()));
    StepSeconds(1);
    ASSERT_TRUE(store.AnswerHeld(platform::StoreAnswer::Approve));
    ASSERT_TRUE(StepUntil([&] { return shop->HasClosed(); }, 10));
    // The second press was on the pack of six, so a purchase started by it would bring the total
    // to 7.
    EXPECT_EQ(Held("TicketGold"), 1) << "the first purchase delivered, and no other began";
    EXPECT_EQ(store.Charged(), 1);
    // AnswerHeld returns false when no purchase is waiting, so the second press left none behind
    // in the store.
    EXPECT_FALSE(store.AnswerHeld(platform::StoreAnswer::Approve));
}

} // namespace
} // namespace fizzmere::popups
