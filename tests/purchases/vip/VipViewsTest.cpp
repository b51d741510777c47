#include "engine/time/Clock.h"
#include "level/data/LevelProxy.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapButtonsView.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/InventoryManager.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/shop/ShopViewController.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/vip/VIPMapButton.h"
#include "purchases/vip/VipManager.h"
#include "purchases/vip/VipPopups.h"
#include "purchases/vip/VipProgramViews.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::purchases {
namespace {

using player_state::InventoryManager;
using ui::UICamera;
using ui::UIViewManager;

// A view that is on its way out can still be found, so a closing one counts as not shown.
template <class View>
bool Shows()
{
    const auto view = UIViewManager::Instance()->FindView<View>();
    return view && !view->IsClosing();
}

std::string Text(std::string_view path)
{
    // If no active object has this path, at(0) throws, and the test fails here instead of
    // comparing with an empty text.
    return drive::FindActive(path).at(0)->GetComponent<ui::UILabel>()->Text();
}

bool IsShown(std::string_view path)
{
    return !drive::FindActive(path).empty();
}

// The three days repeat: day 4 pays 10 coins again, and 30 days pay the list ten times.
constexpr std::string_view ThreeDays = R"({"LevelRequiredForVip": 12,
    "StartReward": {"Rewards": [{"Type": "Coin", "Amount": 100}, {"Type": "BoosterRocket", "Amount": 1}]},
    "DailyRewards": [{"Rewards": [{"Type": "Coin", "Amount": 10}]}, {"Rewards": [{"Type": "Coin", "Amount": 20}]},
                     {"Rewards": [{"Type": "Coin", "Amount": 30}]}]})";

/// By default the club unlocks at level 12 and pays 100 coins and a rocket at the start, then 10, 20 and 30 coins a
/// day.
class VipViewsTest : public BootedGameTest
{
protected:
    explicit VipViewsTest(std::string_view config = ThreeDays)
    {
        // The override comes before the boot, so the game starts with this configuration.
        OverrideConfiguration("VipProgramConfig", std::string(config));
        BootGame();
        // ASSERT macros cannot be used in a constructor, so a store that never gets ready is
        // reported by EXPECT and the setup carries on.
        EXPECT_TRUE(StepUntil([] { return Built<iap::IProducts>()->HasStoreReadyProducts(); }));
        StepSeconds(1);
        vip = VipManager::Instance();
        inventory = InventoryManager::Instance();
        // Starting from zero lets the tests compare the coin total with exactly what was paid.
        inventory->SetAmount("Coin", 0, {});
    }

    /// The index of the main level with this number.
    static int IndexOf(int humanNumber)
    {
        level::LevelProxy level = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(0);
        // Walks the chain from the first level, because the index and the shown number need not
        // agree. For a number that does not exist the walk ends on an invalid level, so callers
        // must pass a real one.
        while (level.IsValid() && level.HumanNumber() != humanNumber)
            level = level.NextLevel();
        return level.Index();
    }

    static void Unlock(int humanNumber)
    {
        // The levels before this one are completed, and that is enough: the club opens on reaching
        // its level, not on beating it.
        level::MainProgressionManager::Instance()->Developer_CompleteLevels(IndexOf(humanNumber) - 1, 1, false);
    }

    static void OpenShopAndTapVip()
    {
        ShopViewController::Open();
        SettleViews();
        Tap("ShopView/Vip");
        SettleViews();
    }

    /// With something to pay, input is off while it flies home.
    void Claim(bool paysSomething = true)
    {
        Tap("VipProgramSubscriberView/Claim/Button");
        // One frame lets the tap start the claim. Input must go off at once when there is a
        // reward, and must stay on when there is none.
        Step();
        EXPECT_EQ(UICamera::InputDisabled(), paysSomething);
        // A failed ASSERT leaves this helper but not the test that called it, so the later checks
        // still run.
        ASSERT_TRUE(StepUntil([] { return !UICamera::InputDisabled(); }));
        SettleViews();
    }

    Ref<VipManager> vip;
    Weak<InventoryManager> inventory;
};

TEST_F(VipViewsTest, BoughtInTheShopTheClubOpensInItsClaimStateAndPaysTheStartRewardOnce)
{
    Unlock(12);
    OpenShopAndTapVip();
    ASSERT_TRUE(Shows<VipProgramNotSubscriberView>());
    EXPECT_TRUE(IsShown("VipProgramNotSubscriberView/Unlocked"));
    EXPECT_FALSE(IsShown("VipProgramNotSubscriberView/Locked"));
    EXPECT_EQ(Text("VipProgramNotSubscriberView/Unlocked/Buy/Label"), "4,99 €");
    EXPECT_EQ(Text("VipProgramNotSubscriberView/Unlocked/Days"), "30");
    EXPECT_EQ(Text("VipProgramNotSubscriberView/Unlocked/Bonus"),
              "A gift every day for 30 days, and a big one right away!");
    SaveScreenshot("vip-not-subscriber");

    // A cancelled payment leaves the view as it was, for another try.
    platform::StoreStandIn::Instance().answer = platform::StoreAnswer::Cancel;
    Tap("VipProgramNotSubscriberView/Unlocked/Buy");
    StepSeconds(3);
    SettleViews();
    EXPECT_TRUE(Shows<VipProgramNotSubscriberView>());
    EXPECT_FALSE(vip->UserIsVip());

    platform::StoreStandIn::Instance().answer = platform::StoreAnswer::Approve;
    Tap("VipProgramNotSubscriberView/Unlocked/Buy");
    ASSERT_TRUE(StepUntil([this] { return vip->UserIsVip(); }));
    // The club view opens some frames after the purchase has made the user a member, hence the
    // second wait.
    ASSERT_TRUE(StepUntil(Shows<VipProgramSubscriberView>, 5));
    EXPECT_FALSE(Shows<VipProgramNotSubscriberView>());
    SettleViews();
    EXPECT_EQ(Text("VipProgramSubscriberView/Days"), "30");
    EXPECT_TRUE(IsShown("VipProgramSubscriberView/Claim"));
    EXPECT_FALSE(IsShown("VipProgramSubscriberView/Wait"));
    // While a gift is due there is no close button. It comes back with the wait state after the
    // claim.
    EXPECT_FALSE(IsShown("VipProgramSubscriberView/Dialog/Top/Close"));
    SaveScreenshot("vip-subscriber-claim");

    Claim();
    EXPECT_EQ(inventory->Coins(), 100);
    EXPECT_EQ(inventory->GetAmount("BoosterRocket"), 1);
    EXPECT_TRUE(IsShown("VipProgramSubscriberView/Wait"));
    EXPECT_FALSE(IsShown("VipProgramSubscriberView/Claim"));
    EXPECT_TRUE(IsShown("VipProgramSubscriberView/Dialog/Top/Close"));
    // Gives the timer label time to refresh before it is compared with the manager's current
    // value.
    StepSeconds(2);
    EXPECT_EQ(Text("VipProgramSubscriberView/Wait/Timer"), vip->GetSecondsLeftUntilNextBonusStr());
    SaveScreenshot("vip-subscriber-wait");

    // The next local day the view finds the bonus due by itself.
    Clock::Simulate(Clock::UtcNow().AddSeconds(static_cast<double>(vip->GetSecondsLeftUntilNextBonus()) + 1));
    StepSeconds(1);
    EXPECT_TRUE(IsShown("VipProgramSubscriberView/Claim"));
    Claim();
    // The 100 of the start reward plus 10 for the first day.
    EXPECT_EQ(inventory->Coins(), 110);
    EXPECT_EQ(Text("VipProgramSubscriberView/Days"), "29");
}

TEST_F(VipViewsTest, DaysWithTheSameItemAreMergedIntoOneEntry)
{
    vip->UserBoughtVipSubscription();
    // Consuming directly on the manager takes the start reward out of the way without paying it,
    // so the total below is 10 + 20 + 30 = 60 coins.
    vip->ConsumePendingBonus();
    Clock::Simulate(Clock::UtcNow().AddDays(3));
    UIViewManager::Instance()->ShowView<VipProgramSubscriberView>();
    SettleViews();
    Tap("VipProgramSubscriberView/Claim/Button");
    // The reward entries are there while the claim plays, so they are counted before waiting for
    // input to come back.
    ASSERT_TRUE(StepUntil([] { return !drive::FindActive("VipProgramSubscriberView/Grid/RewardItem").empty(); }, 3));
    EXPECT_EQ(drive::FindActive("VipProgramSubscriberView/Grid/RewardItem").size(), 1u);
    ASSERT_TRUE(StepUntil([] { return !UICamera::InputDisabled(); }));
    EXPECT_EQ(inventory->Coins(), 60);
}

TEST_F(VipViewsTest, TheLockedClubNamesItsLevelAndTheUnlockAndRemindersComeAtTheirLevels)
{
    OpenShopAndTapVip();
    ASSERT_TRUE(Shows<VipProgramNotSubscriberView>());
    EXPECT_TRUE(IsShown("VipProgramNotSubscriberView/Locked"));
    EXPECT_EQ(Text("VipProgramNotSubscriberView/Locked/Level"), "Reach level 12 to join it.");
    EXPECT_EQ(Text("VipProgramNotSubscriberView/Locked/Bonus"), "Its members get a gift every day for 30 days.");
    SaveScreenshot("vip-not-subscriber-locked");

    // Offers the popup one level index with a fresh flow and returns how many popups it queued, so
    // that calls do not add up.
    const auto offered = [](const Ref<map::IMapPopup>& popup, int index) {
        map::PopupFlow flow(popup, {});
        popup->TryShowPopup(index, flow);
        return flow.NumberOfPopups();
    };
    const auto progression = Built<level::IMainProgression>();
    const auto unlocked = New<VipUnlockedPopup>(vip, progression);
    EXPECT_EQ(offered(unlocked, IndexOf(12)), 1);
    int queued = 0;
    // Starts at -1 to cover an index before the first level. The popup still queues at level 12
    // although it was offered there just before, so it keeps no memory of earlier offers.
    for (int index = -1; index < 20; ++index)
        queued += offered(unlocked, index);
    EXPECT_EQ(queued, 1);

    // The reminders are 50 levels apart from 70 on. 20 would fit the same step but comes before
    // the first one, and the direct neighbours must not match either.
    for (const int number : {70, 120, 170})
        EXPECT_TRUE(VipReminderPopup::AppliesAt(number)) << number;
    for (const int number : {0, 20, 69, 71, 119, 121})
        EXPECT_FALSE(VipReminderPopup::AppliesAt(number)) << number;
}

TEST_F(VipViewsTest, TheMapButtonShowsForMembersWithABadgeWhileAGiftIsDue)
{
    const auto buttons = UIViewManager::Instance()->ShowView<map::MainMapButtonsView>();
    SettleViews();
    // The button is found even while it is hidden, so whether it shows has to be read from its
    // owner.
    const Weak<VIPMapButton> button = buttons->View()->ButtonsArea()->FindButton<VIPMapButton>();
    ASSERT_TRUE(button);
    StepSeconds(2);
    EXPECT_FALSE(button->Owner()->IsActiveSelf());

    vip->UserBoughtVipSubscription();
    StepSeconds(2);
    ASSERT_TRUE(button->Owner()->IsActiveInHierarchy());
    // The start reward is due right after the purchase, which lights the badge.
    EXPECT_TRUE(button->Owner()->Find("Badge")->IsActiveSelf());
    SaveScreenshot("vip-map-button");

    Tap("VIPMapButton");
    ASSERT_TRUE(StepUntil(Shows<VipProgramSubscriberView>));
    SettleViews();
    Claim();
    // The badge does not have to go out in the same frame as the claim, so it gets time to
    // refresh.
    StepSeconds(1.5f);
    EXPECT_FALSE(button->Owner()->Find("Badge")->IsActiveSelf());
}

/// With no rewards configured a claim pays nothing, but the view still moves on to the wait.
class VipWithoutRewardsTest : public VipViewsTest
{
protected:
    // Both the start reward and the daily list are left out, not just empty.
    VipWithoutRewardsTest() : VipViewsTest(R"({"LevelRequiredForVip": 12})") {}
};

TEST_F(VipWithoutRewardsTest, AClaimOfNothingStillLeavesTheClaimStateAndGivesInputBack)
{
    vip->UserBoughtVipSubscription();
    UIViewManager::Instance()->ShowView<VipProgramSubscriberView>();
    SettleViews();
    // The bonus counts as due even without rewards, so the claim button is there to tap.
    Claim(false);
    EXPECT_FALSE(vip->IsBonusPending());
    EXPECT_TRUE(IsShown("VipProgramSubscriberView/Wait"));
    EXPECT_EQ(inventory->Coins(), 0);
}

TEST_F(VipViewsTest, TheClaimOfTheLastDayClosesTheViewAndAClaimCutShortGivesInputBack)
{
    vip->UserBoughtVipSubscription();
    vip->ConsumePendingBonus();
    // Day 31 is past the end, so this claim pays all 30 days and finishes the programme.
    Clock::Simulate(Clock::UtcNow().AddDays(31));
    UIViewManager::Instance()->ShowView<VipProgramSubscriberView>();
    SettleViews();
    Tap("VipProgramSubscriberView/Claim/Button");
    // Short enough to look in while the claim is still playing: the membership is already gone, so
    // an interrupted animation cannot cost the player the rewards.
    StepSeconds(0.3f);
    EXPECT_FALSE(vip->UserIsVip()) << "paid and consumed before the animation";
    // With the programme over there is no next bonus to wait for, so the view closes by itself.
    ASSERT_TRUE(StepUntil([] { return !Shows<VipProgramSubscriberView>(); }));
    EXPECT_EQ(inventory->Coins(), 10 * 10 + 20 * 10 + 30 * 10);
    EXPECT_FALSE(UICamera::InputDisabled());

    // A claim whose fiber ends early, as when the game leaves the view, lets go of the input all the same.
    vip->UserBoughtVipSubscription();
    const auto again = UIViewManager::Instance()->ShowView<VipProgramSubscriberView>();
    SettleViews();
    // A manual fiber moves only when stepped, which lets the test stop the claim at a point where
    // input is off.
    const auto claim = New<Fiber>(again->View()->ClaimReward(), FiberBucket::Manual);
    claim->Step();
    ASSERT_TRUE(UICamera::InputDisabled());
    // Nothing runs after this to finish the claim, so ending the fiber must itself release the
    // input.
    claim->Terminate();
    EXPECT_FALSE(UICamera::InputDisabled());
    // 600 coins from the 30 days plus the new start reward of 100.
    EXPECT_EQ(inventory->Coins(), 700) << "the start reward, paid in the first step";
}

} // namespace
} // namespace fizzmere::purchases
