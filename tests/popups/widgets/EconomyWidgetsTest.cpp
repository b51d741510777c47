// The widgets of the game's economy in a booted game: the purchase button, the item selector, the coins' flight and
// counter, the lives bar and its timer, and the amounts on reward cards, besides the loading screen's time.

#include "engine/time/Time.h"
#include "events/tournament/TournamentManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/rewards/RewardItem.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/GimmeItemSelectionItem.h"
#include "popups/widgets/LivesOverlay.h"
#include "runtime/configuration/ConfigGetter.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/TextLayout.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {
namespace {

using namespace player_state;
using namespace ui;
using testing::ElementsAre;

// The fixture boots the whole game for each test and gives it a known purse, so the tests can read
// widgets against exact amounts. Widgets under test are placed in one open message box or reached
// through the overlays it obtains. Most tests write an inventory amount, let frames pass and then
// read the labels, because widgets catch up with the inventory over frames and not at the call.
class EconomyWidgetsTest : public BootedGameTest
{
protected:
    void SetUp() override
    {
        // The game has to be booted before the managers are fetched. The purse of 500 coins and no
        // bombs is what the purchase test counts from.
        BootGame();
        views = UIViewManager::Instance();
        inventory = InventoryManager::Instance();
        inventory->SetAmount("Coin", 500, {});
        inventory->SetAmount("BoosterBomb", 0, {});
        host = views->ShowView<MessageBoxView>({"Widgets"})->View();
        // The message box finishes its own animation here, so no test starts while a view is still
        // moving.
        SettleViews();
    }

    Weak<UIViewManager> views;
    Weak<InventoryManager> inventory;
    Weak<UIView> host;
};

TEST_F(EconomyWidgetsTest, TheLoadingScreenIsShownForTheConfiguredTime)
{
    const auto configurations = Built<runtime::IConfigurationGetterFactory>();
    EXPECT_FALSE(configurations->GetConfiguration<LoadingScreensConfig>()->Get()->loadingScreenTimers.empty());
    EXPECT_GT(LoadingScreenView::GetDisplaySecondsForLevelProgress(1), 0);
}

TEST_F(EconomyWidgetsTest, APurchaseButtonShowsItsPriceAndBuysOnce)
{
    const auto button = PlaceInView(host, R"({"base": "UI/PurchaseButton"})")->GetComponent<ButtonPurchase>();
    Step();
    const auto label = button->Owner()->Find("Label")->GetComponent<UILabel>();
    EXPECT_EQ(label->Text(), "Buy   70[C]");
    // A price of zero drops the number and the coin mark together, leaving the bare word.
    button->SetPrice(0);
    EXPECT_EQ(label->Text(), "Buy");

    int bought = 0;
    // Setting the shop item replaces the price of zero with the item's own 120 coins and hands
    // over what to call after a purchase.
    button->SetByShopItemIdentifier(purchases::ShopItemIdentifier::BoosterBomb, [&] { ++bought; });
    EXPECT_EQ(label->Text(), "Buy   120[C]");
    // The second click comes one frame after the first, while the first purchase is still being
    // played out. Only one may count: 500 - 120 leaves 380 coins, where two purchases would leave
    // 260.
    button->Owner()->SendMessage("OnClick");
    Step();
    button->Owner()->SendMessage("OnClick");
    StepSeconds(1.5f);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(inventory->Coins(), 380);
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 3);
    // Input must be back on once the purchase is over, or the player could tap nothing afterwards.
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(EconomyWidgetsTest, TheItemSelectorStepsFromZeroInTheItemsOwnFormat)
{
    // The selector finds its reward item through the "#Item" reference to its own child. Unlimited
    // lives are counted in seconds, so a step of 1800 is half an hour.
    const auto selector = PlaceInView(host, R"({
        "UIElement": {"size": [128, 128]},
        "GimmeItemSelectionItem": {"rewardItem": "#Item", "itemType": "UnlimitedLives", "stepAmount": 1800},
        "#Item": {"base": "SpecialOffers/RewardItemTemplate"}
    })");
    const auto chooser = selector->GetComponent<GimmeItemSelectionItem>();
    const auto item = selector->Find("Item")->GetComponent<RewardItem>();
    const auto amount = item->Owner()->Find("Amount")->GetComponent<UILabel>();
    Step();
    EXPECT_EQ(item->GetIcon()->SpriteName(), inventory->GetMetaData("UnlimitedLives")->iconSpriteName);
    EXPECT_EQ(amount->Text(), "") << "no time at all";

    // Three steps up and one down leave 2 * 1800 = 3600 seconds, which the item's own format
    // writes as "1h".
    for (const char* tap : {"OnMoreClicked", "OnMoreClicked", "OnMoreClicked", "OnLessClicked"})
        selector->SendMessage(tap);
    EXPECT_EQ(amount->Text(), "1h");
    // The call both returns the amount and clears it, so the label empties at once and a second
    // call returns 0.
    EXPECT_EQ(chooser->ReturnAndResetCurrent(), 3600);
    EXPECT_EQ(amount->Text(), "") << "no time at all";
    EXPECT_EQ(chooser->ReturnAndResetCurrent(), 0);
}

TEST_F(EconomyWidgetsTest, FivePiecesLeaveWithinTheFirstHalfOfTheFlight)
{
    const auto overlay = host->ObtainOverlay<CurrencyOverlay>();
    const auto animator = overlay->coinAnimator;
    // The animator's children at rest are the baseline; whatever is above this count during the
    // flight is a flying piece.
    const int idle = animator->Owner()->ChildCount();
    float arrived = -1;
    const float start = Time::GameTime();
    // The pieces leave 0.05 seconds apart and each flies for 0.5, so the last leaves at 0.2 and
    // lands at 0.7. The starting value of -1 fails the check below if the callback never runs.
    animator->GiveCoins({}, 5, 0.5f, "", [&] { arrived = Time::GameTime() - start; });

    // Each step of a routine waits for a frame, so every moment is a few frames late.
    std::vector<int> flying;
    // Each moment lies 0.035 seconds after a departure, which leaves room for the late frames yet
    // comes before the next piece. The first piece lands only after 0.5 seconds, so the count can
    // only grow here.
    for (const float at : {0.035f, 0.085f, 0.135f, 0.185f, 0.235f})
    {
        // The wait is measured from the start of the flight, so rounding to whole frames does not
        // add up from one sample to the next.
        StepSeconds(at - (Time::GameTime() - start));
        flying.push_back(animator->Owner()->ChildCount() - idle);
    }
    EXPECT_THAT(flying, ElementsAre(1, 2, 3, 4, 5));
    ASSERT_TRUE(StepUntil([&] { return !animator->IsAnimating(); }));
    EXPECT_GE(arrived, 0.7f);
    EXPECT_LE(arrived, 0.7f + 4 * Engine::FrameSeconds);
    Step();
    EXPECT_EQ(animator->Owner()->ChildCount(), idle);

    bool emptyFlightArrived = false;
    // With no pieces there is nothing to land, but the callback must still come, and soon, for
    // callers that wait for it.
    animator->GiveCoins({}, 0, 0.5f, "", [&] { emptyFlightArrived = true; });
    EXPECT_TRUE(StepUntil([&] { return emptyFlightArrived; }, 0.1f));
}

TEST_F(EconomyWidgetsTest, APausedCounterKeepsWhatIsWrittenUntilItResumes)
{
    const auto overlay = host->ObtainOverlay<CurrencyOverlay>();
    const auto counter = overlay->coinButton->coins;
    // The pause is static and so not tied to this counter; it has to be lifted again before the
    // test ends.
    CoinsButton::PauseRefreshingCoins(true);
    // The forced 42 goes straight to the label, while the inventory moves to 300 behind it. Three
    // frames without a change show that the pause holds the refresh back.
    overlay->ForceChangeDisplayedCoinAmount(42);
    inventory->SetAmount("Coin", 300, {});
    Step(3);
    EXPECT_EQ(counter->Text(), "42");

    CoinsButton::PauseRefreshingCoins(false);
    Step();
    EXPECT_EQ(counter->Text(), "300");

    // The inventory still has 300 coins, and the change is to another item. The counter must keep
    // the forced 7, so only a change of the coins themselves may overwrite it.
    overlay->ForceChangeDisplayedCoinAmount(7);
    inventory->SetAmount("BoosterBomb", 4, {});
    Step(2);
    EXPECT_EQ(counter->Text(), "7");
}

TEST_F(EconomyWidgetsTest, TheLivesBarShowsItsKindOfLives)
{
    const auto overlay = host->ObtainOverlay<LivesOverlay>();
    const auto bar = overlay->lifeBar;
    inventory->SetAmount("Life", 5, {});
    inventory->SetAmount("TournamentLife", 2, {});
    // The wait is a little over a second, so a timer that is written once a second has had its
    // turn.
    StepSeconds(1.1f);
    EXPECT_EQ(bar->timeCounterLabel->Text(), "Full");
    EXPECT_EQ(bar->lifeCounterLabel->Text(), "5");

    float landed = -1;
    // The inventory already holds the lives that are about to fly, so the bar takes them off at
    // once, 5 - 2 = 3, and shows 5 again when they land.
    overlay->GiveLife({}, 2, false, 0.5f, [&] { landed = Time::GameTime(); });
    EXPECT_EQ(bar->lifeCounterLabel->Text(), "3");
    ASSERT_TRUE(StepUntil([&] { return landed > 0; }));
    EXPECT_EQ(bar->lifeCounterLabel->Text(), "5");

    // The change must reach the bar and the flying heart alike, or a tournament life would fly as
    // an ordinary one.
    overlay->ChangeLivesType(InventoryItem::TournamentLife);
    EXPECT_EQ(bar->heartSprite->SpriteName(), "heart-tournament");
    EXPECT_EQ(overlay->heartAnimator->sprite->SpriteName(), "heart-tournament");
    EXPECT_EQ(bar->lifeCounterLabel->Text(), "2");
    overlay->ChangeLivesType(InventoryItem::Life);
    EXPECT_EQ(overlay->heartAnimator->sprite->SpriteName(), "heart");

    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. While lives are unlimited their count
    // means nothing, so its label is hidden.
    inventory->Add("UnlimitedLives", 3725, {});
    StepSeconds(1.1f);
    EXPECT_EQ(bar->timeCounterLabel->Text(), "01:02:05");
    EXPECT_FALSE(bar->lifeCounterLabel->Owner()->IsActiveSelf());
}

// The timer is written again only when what it shows changes, since with full lives it stays the same for hours: with a
// life short it counts down every second, and it says "Full" again once the life is back.
TEST_F(EconomyWidgetsTest, TheLivesTimerFollowsTheLives)
{
    const auto bar = host->ObtainOverlay<LivesOverlay>()->lifeBar;
    inventory->SetAmount("Life", 5, {});
    StepSeconds(1.1f);
    EXPECT_EQ(bar->timeCounterLabel->Text(), "Full");
    inventory->SetAmount("Life", 4, {});
    StepSeconds(1.1f);
    const std::string counting = bar->timeCounterLabel->Text();
    EXPECT_THAT(counting, testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]"));
    StepSeconds(1);
    EXPECT_NE(bar->timeCounterLabel->Text(), counting);
    inventory->SetAmount("Life", 5, {});
    StepSeconds(1.1f);
    EXPECT_EQ(bar->timeCounterLabel->Text(), "Full");
}

// Tournament lives grow back on a clock of their own, which the bar shows while it shows them.
TEST_F(EconomyWidgetsTest, TheTournamentLivesBarCountsToTheNextTournamentLife)
{
    const auto overlay = host->ObtainOverlay<LivesOverlay>();
    const auto bar = overlay->lifeBar;
    inventory->SetAmount("Life", 5, {});
    inventory->SetAmount("TournamentLife", 3, {});
    overlay->ChangeLivesType(InventoryItem::TournamentLife);
    StepSeconds(1.1f);
    // With a tournament life missing, the clock has just started, so more than 1790 seconds, or
    // 29:50, must be left.
    const int left = events::TournamentManager::Instance()->GetSecondsUntilLifeHasRegenerated();
    EXPECT_GT(left, 1790);
    const auto clock = [](int seconds) { return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60); };
    // The label may have been written up to a second before the manager was asked, so one second
    // more is accepted too: with 1795 left, both "29:55" and "29:56" pass.
    EXPECT_THAT(bar->timeCounterLabel->Text(), testing::AnyOf(clock(left), clock(left + 1)));

    // Ordinary lives are full while a tournament life is still missing, so "Full" shows that the
    // two clocks are kept apart.
    overlay->ChangeLivesType(InventoryItem::Life);
    StepSeconds(1.1f);
    EXPECT_EQ(bar->timeCounterLabel->Text(), "Full");
}

/// The reward grid's white amounts are for coloured ground; the grid for cream paper writes them in cocoa. The
/// readable-text check names white amounts straight on paper, and leaves those on a coloured badge on the paper alone.
TEST_F(EconomyWidgetsTest, WhiteAmountsAreNamedOnCreamPaperButNotOnTheCreamGridOrABadge)
{
    // The three grids stand side by side without overlapping: Plain spans -220 to -80, Cream -70
    // to 70 and the badge 84 to 216. Each amount therefore has just one ground behind it.
    const auto card = PlaceInView(host, R"({
        "UIElement": {"size": [480, 160]},
        "#Card": {"base": "UI/Card", "size": [480, 160]},
        "#Plain": {"base": "UI/RewardGrid", "position": [-150, 0], "size": [140, 140]},
        "#Cream": {"base": "UI/CardRewardGrid", "position": [0, 0], "size": [140, 140]},
        "#Badge": {"base": "UI/Sprite", "spriteName": "badge-burst", "position": [150, 0], "size": [132, 132],
            "color": "#FFC928", "#Grid": {"base": "UI/RewardGrid", "size": [112, 104]}}
    })");
    for (const char* grid : {"Plain", "Cream", "Badge/Grid"})
        card->Find(grid)->GetComponent<RewardGrid>()->Initialize({{"Coin", 250}}, false);
    Step();

    // The faults cover the whole host, so they are filtered to this one kind and cut to start at
    // the card's name. That relies on each of them lying inside the card, since its name must be
    // found in the text.
    std::vector<std::string> pale;
    for (const std::string& fault : drive::TextFaults(host))
        if (fault.ends_with(" is white on cream paper"))
            pale.push_back(fault.substr(fault.find(card->Name())));
    EXPECT_THAT(pale, ElementsAre(card->Name() + "/Plain/0/Amount is white on cream paper"));
    const auto amount = card->Find("Cream/0/Amount")->GetComponent<UILabel>();
    // The cream grid's amount is really written, so its absence from the list is not due to an
    // empty label.
    EXPECT_EQ(amount->Text(), "x250");
}

} // namespace
} // namespace fizzmere::popups
