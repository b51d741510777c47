/*
 * Shows the level objective popup in a booted game and checks when it closes, with which result,
 * and what happens to the player's coins. Tests open the view through the fixture, tap its buttons
 * by path and let game time run until the view reports that it has closed. The view manager hands
 * out the same view object again, so several tests show it twice to prove that a result or a
 * countdown is not carried over.
 */
#include "popups/level/LevelObjectiveView.h"

#include "ads/rules/RewardedVideoContracts.h"
#include "board/session/LevelSession.h"
#include "board_view/goals/CollectGoalPreview.h"
#include "level/data/MainProgressionManager.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/GoalPreviews.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

namespace {

using Result = LevelObjectiveView::Result;

class LevelObjectiveViewTest : public BootedGameTest
{
protected:
    LevelObjectiveViewTest()
    {
        BootGame();
        StepSeconds(2);
        inventory = player_state::InventoryManager::Instance();
    }

    // Index 1 is the second level.
    void Show() { Show(level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(1)); }

    void Show(const level::LevelProxy& level)
    {
        const auto parameters = New<LevelObjectiveView::SetupParameters>();
        parameters->levelSession = New<board::LevelSession>(level);
        // Counts across showings within one test, so two normal closings give 2.
        parameters->onClosed = [this] { ++closedCalls; };
        shown = ui::UIViewManager::Instance()->ShowView<LevelObjectiveView>({parameters});
        SettleViews();
    }

    // Returns true as soon as the view closes and false once the time has run out. The time spent
    // here really passes in the game, so successive calls add up: 4.5 seconds without closing and
    // then a close within 1 put the closing between 4.5 and 5.5.
    bool ClosesWithin(float seconds) const
    {
        return StepUntil([&] { return shown->HasClosed(); }, seconds);
    }

    Weak<player_state::InventoryManager> inventory;
    Ref<ui::UIViewState> shown;
    int closedCalls = 0;
};

} // namespace

TEST_F(LevelObjectiveViewTest, WithoutATapItClosesAfterFiveSecondsWithNoFreebie)
{
    Show();
    EXPECT_FALSE(ClosesWithin(4.5f));
    ASSERT_TRUE(ClosesWithin(1));
    EXPECT_TRUE(shown->ClosedWith(Result::NoFreebieObtained));
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(LevelObjectiveViewTest, TheCoinShopThatTheCounterOpensHoldsTheCountdown)
{
    Show();
    // Two of the five seconds are used before the shop opens. The six seconds behind the shop must
    // not count, so about three remain afterwards: not closed after 2 more, closed within the next
    // 1.5.
    StepSeconds(2);
    Tap("CurrencyOverlay/Coins");
    EXPECT_FALSE(ClosesWithin(6)) << "the shop is in front";
    Tap("ShopView/Close");
    SettleViews();
    EXPECT_FALSE(ClosesWithin(2));
    ASSERT_TRUE(ClosesWithin(1.5f));
    EXPECT_TRUE(shown->ClosedWith(Result::NoFreebieObtained));
}

TEST_F(LevelObjectiveViewTest, AFreebieIsBoughtOnceAndNotReportedAgainByTheReusedView)
{
    inventory->SetAmount("Coin", 100, {});
    Show();
    const Ref<ui::UIView> view = shown->View();
    // The second tap must not pay again: 100 coins minus a single price of 30 leaves 70.
    Tap("LevelObjectiveView/Buy");
    Tap("LevelObjectiveView/Buy");
    ASSERT_TRUE(ClosesWithin(3));
    EXPECT_TRUE(shown->ClosedWith(Result::FreebieBought));
    EXPECT_EQ(inventory->Coins(), 70);

    Show();
    // The rest of the test only means something if this is the same view object, since it looks
    // for a purchase remembered from the first showing.
    ASSERT_EQ(shown->View(), view);
    EXPECT_FALSE(ClosesWithin(4.5f));
    ASSERT_TRUE(ClosesWithin(1));
    EXPECT_TRUE(shown->ClosedWith(Result::NoFreebieObtained));
    EXPECT_EQ(inventory->Coins(), 70);
    EXPECT_EQ(closedCalls, 2);
}

TEST_F(LevelObjectiveViewTest, AFailedPurchaseLeavesThreeSecondsAndATapStillCloses)
{
    inventory->SetAmount("Coin", 10, {});
    Show();
    // Four of the five seconds are gone when the purchase fails for lack of coins and the shop
    // opens. If the old countdown simply went on, about one second would be left; instead the view
    // must outlast 2.5 seconds and close within the next one.
    StepSeconds(4);
    Tap("LevelObjectiveView/Buy");
    SettleViews();
    Tap("ShopView/Close");
    EXPECT_FALSE(ClosesWithin(2.5f));
    ASSERT_TRUE(ClosesWithin(1));
    EXPECT_TRUE(shown->ClosedWith(Result::NoFreebieObtained));
    EXPECT_EQ(inventory->Coins(), 10);

    Show();
    Tap("LevelObjectiveView/Dismiss");
    ASSERT_TRUE(ClosesWithin(0.5f));
    EXPECT_TRUE(shown->ClosedWith(Result::NoFreebieObtained));
}

TEST_F(LevelObjectiveViewTest, AViewClosedFromOutsideReportsNoFreebie)
{
    inventory->SetAmount("Coin", 100, {});
    Show();
    // Closing from the manager bypasses the view's own ending, so no freebie result is set and the
    // onClosed callback does not run.
    ui::UIViewManager::Instance()->CloseAll();
    ASSERT_TRUE(ClosesWithin(1));
    EXPECT_FALSE(shown->ClosedWith(Result::FreebieBought));
    EXPECT_FALSE(shown->ClosedWith(Result::FreebieFromAd));
    EXPECT_EQ(closedCalls, 0);
    EXPECT_EQ(inventory->Coins(), 100);
}

// A closed view waits in the pool: it keeps no goal icons of the level it last showed.
TEST_F(LevelObjectiveViewTest, AClosedViewKeepsNoGoalsOfItsLastLevel)
{
    // The helper receives one callback that shows a level and returns its goal preview, and
    // another that closes the view.
    ExpectClosedViewsKeepNoGoals(
        [this](const level::LevelProxy& level) {
            Show(level);
            return shown->View()->Owner()->FindDescendant("Goals")->GetComponent<board_view::CollectGoalPreview>();
        },
        [this] {
            Tap("LevelObjectiveView/Dismiss");
            ASSERT_TRUE(ClosesWithin(1));
        });
}

TEST_F(LevelObjectiveViewTest, AWatchedVideoGivesTheFreebieAtOnceAndOneThatFailsDoesNot)
{
    auto& network = platform::AdNetworkStandIn::Instance();
    const auto presenter = Built<ads::IRewardedVideoPresenter>();
    ASSERT_TRUE(StepUntil([&] { return presenter->CanShowRewardedVideo("LevelObjective"); }, 5));
    // The network is told to fail only after the presenter has reported a video ready. The play
    // button is therefore offered, and the failure comes when the video is played.
    network.SetFill(platform::AdKind::RewardedVideo, platform::AdFill::FailToShow);
    Show();
    SaveScreenshot("LevelObjectiveViewVideo");
    const Weak<SceneObject> play = shown->View()->Owner()->FindDescendant("Play");
    EXPECT_TRUE(play->IsActiveInHierarchy());
    EXPECT_FALSE(shown->View()->Owner()->FindDescendant("Loading")->IsActiveInHierarchy());
    Tap("LevelObjectiveView/Play");
    EXPECT_FALSE(ClosesWithin(3)) << "the player has three more seconds";
    ASSERT_TRUE(ClosesWithin(2));
    EXPECT_TRUE(shown->ClosedWith(Result::NoFreebieObtained));

    network.SetFill(platform::AdKind::RewardedVideo, platform::AdFill::Fill);
    presenter->RequestVideo(); // as the next level's start view does
    ASSERT_TRUE(StepUntil([&] { return presenter->CanShowRewardedVideo("LevelObjective"); }, 5));
    Show();
    Tap("LevelObjectiveView/Play");
    ASSERT_TRUE(ClosesWithin(15));
    EXPECT_TRUE(shown->ClosedWith(Result::FreebieFromAd));
    // The last showing depends on this cooldown: it hides the play button and leaves buying as the
    // way to a freebie.
    EXPECT_TRUE(presenter->IsInCooldown("LevelObjective"));

    Show();
    EXPECT_FALSE(shown->View()->Owner()->FindDescendant("Play")->IsActiveInHierarchy())
        << "no video to play while the placement cools down";
    EXPECT_TRUE(shown->View()->Owner()->FindDescendant("Loading")->IsActiveInHierarchy())
        << "the loading face, while the network fetches the next video";
    EXPECT_TRUE(shown->View()->Owner()->FindDescendant("Buy")->IsActiveInHierarchy());
}

} // namespace fizzmere::popups
