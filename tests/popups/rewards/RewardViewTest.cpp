/*
 * Tests how rewards fly from the popup into the inventory and how the counters on screen keep
 * pace. GiveItemsFlow expects the rewards to be held already: it shows them in a grid, sets the
 * counter back by the gift, and lets AddToInventoryView and the overlays count up again.
 * GiveRewardsAndClose is started before the gift is added, so there the counter starts from the
 * held amount. While a flight runs, input is locked and the counter is held still; several tests
 * cut the flight short to check that both are released.
 */
#include "popups/rewards/RewardView.h"

#include "board/boosters/BoosterBar.h"
#include "board/boosters/BoosterManagerBase.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "level/data/MainProgressionManager.h"
#include "popups/rewards/AddToInventoryView.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/rewards/RewardItem.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LivesOverlay.h"
#include "tests/popups/rewards/RewardViewsFixture.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"
#include "ui/widgets/sprites/UISprite.h"

#include <set>

namespace fizzmere::popups {
namespace {

using namespace player_state;
using namespace ui;
using testing::ElementsAre;

// Ten bombs are held from the start, so a gift of five in all lets the bar count from 5 to 10.
class RewardViewTest : public RewardViewsFixture
{
protected:
    void SetUp() override { BootHolding(10); }

    // Records a value only when it differs from the last one, which turns readings taken at each
    // step into a list of changes: "5", "5", "6" becomes "5", "6". A value that returns later is
    // recorded again, so "-" can appear several times.
    static void Append(std::vector<std::string>& history, const std::string& text)
    {
        if (history.empty() || history.back() != text)
            history.push_back(text);
    }
};

TEST_F(RewardViewTest, CoinsCountUpToWhatIsHeldAndAReusedViewForgetsThem)
{
    // The balance stays at 1000 in both rounds, and only the counter is set back: to 750 first,
    // then to 900. If the reused view still remembered the first gift, the second round would
    // start lower.
    for (const int granted : {250, 100})
    {
        const auto shown = GiveItemsFlow::ShowGiveItemsView({{"Coin", granted}}, "Well done!");
        // Looks through the scene's roots, inactive children included, so a flight view that was
        // made but is still hidden would count too.
        const auto flightViews = [] {
            return std::ranges::count_if(Scene::Roots(), [](const Ref<SceneObject>& root) {
                return static_cast<bool>(root->GetComponentInChildren<AddToInventoryView>(Inactive::Include));
            });
        };
        EXPECT_EQ(flightViews(), 0) << "the grid's items are made without a view of the flights";
        Step();
        const auto overlay = views->FindOverlay<CurrencyOverlay>();
        std::vector<std::string> counter;
        int flying = 0;
        ASSERT_TRUE(StepUntil([&] {
            Append(counter, overlay->coinButton->coins->Text());
            // The animator keeps one child of its own when nothing flies, so that one is taken
            // off. Ten coins are in the air at most, for 250 coins as for 100.
            flying = std::max(flying, overlay->coinAnimator->Owner()->ChildCount() - 1);
            return shown->View()->IsClosing();
        }));
        EXPECT_EQ(counter.front(), std::to_string(1000 - granted));
        EXPECT_EQ(counter.back(), "1000");
        // Compared as numbers, because as text "1000" would sort before "750".
        EXPECT_TRUE(std::ranges::is_sorted(counter, {}, [](const std::string& text) { return std::stoi(text); }));
        EXPECT_EQ(flying, 10);
        EXPECT_EQ(inventory->Coins(), 1000);
        SettleViews();
        EXPECT_FALSE(UICamera::InputDisabled());
    }
}

TEST_F(RewardViewTest, TheBarSlidesOnceForItsRewardsAndTheDefaultTargetForEach)
{
    Built<level::IMainProgression>()->Developer_CompleteLevels(15, 1, false);
    // The gift below holds two gold tickets, and the flow expects them to be in the inventory
    // already.
    inventory->SetAmount("TicketGold", 2, {});
    // Bombs and tickets alternate on purpose. If the rewards flew strictly in this order, the bar
    // would have to slide in twice.
    const auto shown = GiveItemsFlow::ShowGiveItemsView(
        {{"BoosterBomb", 3}, {"TicketGold", 1}, {"BoosterBomb", 2}, {"TicketGold", 1}}, "Well done!");
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(views->FindView<AddToInventoryView>()); }));
    const auto root = views->FindView<AddToInventoryView>()->Owner();
    const auto bar = root->GetComponentInChildren<board::BoosterBar>(Inactive::Include);
    const auto other = root->Find("Other");

    std::vector<std::string> bombs;
    std::vector<std::string> visible;
    ASSERT_TRUE(StepUntil([&] {
        // The flight view is destroyed when it is done, and the bar and the other target go with
        // it. This has to be tested before either is read, and it also ends the loop.
        if (!root)
            return true;
        Append(bombs, bar->TryGetAmountLabel("BoosterBomb")->Text());
        // Being active is not enough to count as visible: the bar waits below the screen's edge
        // and the other target above it, so the height decides as well.
        if (bar->Owner()->IsActiveSelf() && bar->Owner()->LocalPosition().y > -420)
            Append(visible, "bar");
        else
            Append(visible, other->IsActiveSelf() && other->LocalPosition().y < 400 ? "other" : "-");
        return false;
    }));
    // The counter starts at 10 - 5 and rises by single bombs through both bomb rewards, without a
    // jump between them.
    EXPECT_THAT(bombs, ElementsAre("5", "6", "7", "8", "9", "10"));
    // One appearance of the bar serves both bomb rewards, while the other target comes and goes
    // for each ticket.
    EXPECT_THAT(visible, ElementsAre("-", "bar", "-", "other", "-", "other", "-"));
}

TEST_F(RewardViewTest, OnlyTheFirstCounterOfTheRewardsIsHeldStill)
{
    // With five lives held and two given, a held counter would read 3. Coins come first in the
    // list, so only they are set back, to 900, and the lives show the full 5.
    inventory->SetAmount("Life", 5, {});
    const auto both = GiveItemsFlow::ShowGiveItemsView({{"Coin", 100}, {"Life", 2}}, "Well done!");
    Step(2);
    EXPECT_EQ(views->FindOverlay<CurrencyOverlay>()->coinButton->coins->Text(), "900");
    const auto lives = both->View()->ObtainOverlay<LivesOverlay>();
    Step(2);
    EXPECT_EQ(lives->lifeBar->lifeCounterLabel->Text(), "5");
    ASSERT_TRUE(StepUntil([&] { return both->HasClosed(); }));
    SettleViews();

    // Bombs have no counter in an overlay, so nothing is held still and the coins must follow a
    // change of the inventory at once.
    const auto neither = GiveItemsFlow::ShowGiveItemsView({{"BoosterBomb", 1}}, "Well done!");
    const auto coins = neither->View()->ObtainOverlay<CurrencyOverlay>();
    Step(2);
    inventory->SetAmount("Coin", 1234, {});
    Step(2);
    EXPECT_EQ(coins->coinButton->coins->Text(), "1234");
    ASSERT_TRUE(StepUntil([&] { return neither->HasClosed(); }));
}

TEST_F(RewardViewTest, ACrowdedBoosterBarTakesTwoRowsOnATallScreen)
{
    Built<level::IMainProgression>()->Developer_CompleteLevels(20, 1, false);
    // The taller bar is expected only when the boosters do not fit in one row, so the test stops
    // here if too few are unlocked.
    ASSERT_GT(board::BoosterManagerBase::Instance()->GetUnlockedBoosters().size(), 6u);
    for (const auto& [width, height, barHeight] : {std::tuple{640, 960, 256.f}, {1280, 720, 136.f}})
    {
        // Resized before the view is shown, so that the view is laid out for this shape. The
        // upright screen gives the bar 256 units, the wide one 136.
        Screen::Resize(width, height);
        const auto shown = views->ShowView<AddToInventoryView>();
        Step();
        EXPECT_EQ(GetElementSize(*shown->View()->Owner()->Find("Boosters")).y, barHeight) << width;
        shown->View()->Close(0);
        SettleViews();
    }
}

TEST_F(RewardViewTest, ManyRewardsSpreadOverRowsAndEmptyingLeavesTheItemsAlive)
{
    // Five rewards still share one row. From six on they are spread: 6 in 3 columns makes two
    // rows, 7 in 3 makes 3 + 3 + 1, and 9 in 4 makes 4 + 4 + 1.
    for (const auto& [count, columns] : {std::pair{1, 1}, {5, 5}, {6, 3}, {7, 3}, {9, 4}})
    {
        const auto shown =
            GiveItemsFlow::ShowGiveItemsView(std::vector<ItemAmount>(count, ItemAmount{"BoosterBomb", 1}), "");
        const auto grid = shown->View()->Owner()->GetComponentInChildren<RewardGrid>();
        const auto layout = grid->Owner()->GetComponentInChildren<UIGridLayout>();
        EXPECT_EQ(layout->numColums, columns) << count;
        EXPECT_EQ(layout->Owner()->ChildCount(), count);

        if (count == 5)
        {
            // Kept so that the item can be looked at after it has left the grid. EmptySlots only
            // detaches the items, so whoever calls it has to destroy them, as the test does below.
            const auto first = layout->Owner()->Children().front();
            grid->EmptySlots();
            Step();
            EXPECT_EQ(layout->Owner()->ChildCount(), 0);
            ASSERT_TRUE(first) << "emptying the slots destroys no item";
            first->Destroy();

            // The grid is filled again with only two rewards, yet it keeps the five columns from
            // before.
            grid->Initialize({{"Coin", 5}, {"BoosterBomb", 2}}, false);
            EXPECT_EQ(layout->numColums, columns) << "the preset columns stay";
            grid->Clear();
            Step();
            EXPECT_EQ(layout->Owner()->ChildCount(), 0);
        }
        views->CloseAll();
        SettleViews();
    }
}

TEST_F(RewardViewTest, AnAnimationThatIsCutShortGivesInputAndTheCounterBack)
{
    const auto shown = views->ShowView<GiveRewardsView>();
    const auto overlay = shown->View()->ObtainOverlay<CurrencyOverlay>();
    // The test runs the animation in a fiber of its own, so that it can stop it halfway.
    const auto fiber = New<Fiber>();
    fiber->Start(shown->View()->GiveRewardsAndClose({{"Coin", 250}}));
    StepSeconds(0.9f);
    EXPECT_TRUE(UICamera::InputDisabled());
    // This view's caller adds the gift later, so the counter starts from what is held, and stays while it flies.
    EXPECT_EQ(overlay->coinButton->coins->Text(), "1000");
    // The gift arrives while the coins fly. The counter must ignore it until the flight lets go.
    inventory->SetAmount("Coin", 1250, {});
    Step(2);
    EXPECT_EQ(overlay->coinButton->coins->Text(), "1000");

    // Terminating the fiber skips the rest of the animation. The input lock, the flight view and
    // the held counter therefore have to be released by cleanup that also runs when the animation
    // is cut off.
    fiber->Terminate();
    StepSeconds(0.5f);
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_FALSE(views->FindView<AddToInventoryView>());
    EXPECT_EQ(overlay->coinButton->coins->Text(), "1250");

    // The same interruption from the other side: here the views are closed while the flow is
    // running.
    GiveItemsFlow::ShowGiveItemsView({{"Life", 2}}, "");
    StepSeconds(1);
    views->CloseAll();
    StepSeconds(1);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(RewardViewTest, UnlimitedLivesReadAsTimeAndStayOutOfTheCounter)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The time counter shows just that, without
    // taking off the gifts below.
    inventory->Add("UnlimitedLives", 3725, {});
    const auto shown = GiveItemsFlow::ShowGiveItemsView({{"UnlimitedLives", 5400},
                                                         {"UnlimitedLives", 3659},
                                                         {"UnlimitedLives", 59},
                                                         {"Life", 1},
                                                         {"BoosterBomb", 3},
                                                         {"Coin", 50}},
                                                        "Well done!");
    const auto bar = views->FindOverlay<LivesOverlay>()->lifeBar;
    EXPECT_EQ(bar->timeCounterLabel->Text(), "01:02:05");

    std::vector<std::string> amounts;
    for (const auto& label : shown->View()->Owner()->Find("Grid")->GetComponentsInChildren<UILabel>())
        amounts.push_back(label->Text());
    // Time is cut down to whole minutes, and minutes of zero are left out after an hour: 5400
    // seconds read "1h30m", 3659 read "1h", and 59 read "0m". Other items show a plain count.
    EXPECT_THAT(amounts, ElementsAre("1h30m", "1h", "0m", "x1", "x3", "x50"));

    StepSeconds(0.25f);
    SaveScreenshot("rewards");
    StepSeconds(1.1f);
    SaveScreenshot("rewards-flying");
    ASSERT_TRUE(StepUntil([&] {
        // Only the single Life may set this counter back. If the 9118 seconds of unlimited time
        // counted as lives, it would fall far below 4.
        EXPECT_GE(std::stoi(bar->lifeCounterLabel->Text()), 4);
        return shown->View()->IsClosing();
    }));
}

TEST_F(RewardViewTest, ANewFlightEndsTheRunningOneWithoutItsCallback)
{
    const auto overlay = views->ShowView<GiveRewardsView>()->View()->ObtainOverlay<CurrencyOverlay>();
    const auto animator = overlay->coinAnimator;
    std::string arrived;
    animator->GiveCoins({}, 8, 0.5f, "", [&] { arrived += "first"; });
    StepSeconds(0.3f);
    // Started 0.3 seconds into the first flight, which must be dropped along with its callback.
    // Had both callbacks run, the text would hold "first" as well.
    animator->GiveCoins({}, 5, 0.5f, "", [&] { arrived += "second"; });
    // The second flight has not arrived after 0.65 seconds but has after 0.8, so the 0.5 passed in
    // is not the whole time until the callback.
    StepSeconds(0.65f);
    EXPECT_EQ(arrived, "");
    StepSeconds(0.15f);
    EXPECT_EQ(arrived, "second");
    EXPECT_EQ(animator->Owner()->ChildCount(), 1);

    EXPECT_EQ(FormatTimeToNextLife(0), "Full");
    // Whole hours are dropped: 3900 seconds are 65 minutes, shown as "05:00".
    EXPECT_EQ(FormatTimeToNextLife(3900), "05:00");
}

TEST_F(RewardViewTest, TheFactoryMakesAnItemWithItsIcon)
{
    // The factory is a temporary that is gone after this line, while the item it made is still
    // used below.
    const auto item = RewardItemFactory(Built<IInventoryService>()).CreateBoosterItem({"BoosterBomb", 3});
    EXPECT_EQ(item->GetIcon()->SpriteName(), "booster-bomb");
    EXPECT_EQ(item->Owner()->GetComponentInChildren<UILabel>()->Text(), "x3");
}

} // namespace
} // namespace fizzmere::popups
