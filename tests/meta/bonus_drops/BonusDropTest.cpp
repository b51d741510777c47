/*
 * Follows bonus drops from the moves that let them spawn, through collecting, to the prize that
 * ten of them buy, both in the manager and in the views that show it. The fixture's constructor
 * writes the configuration before it boots the game, so a test that needs another level gate or
 * reward pool uses a derived fixture. Tests collect through the manager and then read coins,
 * offered popups and label texts, after giving views the frames they need to settle. Two of them
 * also check that a claim hands input back, whether it finishes or is cut short.
 */
#include "board/rules/components/Colorable.h"
#include "board_view/effects/BonusDropCollectedEffect.h"
#include "board_view/effects/EffectPool.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapButtonsView.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "meta/bonus_drops/BonusDropInfoView.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/bonus_drops/BonusDropMapButton.h"
#include "meta/bonus_drops/BonusDropRewardView.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

namespace fizzmere::meta {
namespace {

using player_state::InventoryItem;

// A new player has no booster unlocked, which leaves the coins as the only possible prize and
// makes the payout a known 7.
constexpr std::string_view BoosterAndCoins = R"([{"Type": "BoosterBomb", "Amount": 2}, {"Type": "Coin", "Amount": 7}])";

struct BonusDrops : BootedGameTest
{
    explicit BonusDrops(std::string_view pool = BoosterAndCoins, int levelRequired = 0)
    {
        // The pool is inserted as raw JSON, so it must be a complete array. The doubled braces
        // come out of fmt as single ones.
        OverrideConfiguration("BonusDropConfig", fmt::format(R"({{"PresentsSpawnIntervalInMoves": 10,
            "PresentsRequiredForBonus": 10, "LevelRequiredForPresents": {}, "RewardPool": {}}})",
                                                             levelRequired, pool));
        BootGame();
        drops = foundation::ManagerRepository::Get<BonusDropManager>();
    }

    // Reads the first active match, so the path must name an object that is on screen at that
    // moment.
    static std::string Text(std::string_view path)
    {
        return drive::FindActive(path).at(0)->GetComponent<ui::UILabel>()->Text();
    }

    // Asks what would be offered and drops the flow without running it, so no popup opens here.
    int PopupsOffered()
    {
        map::PopupFlow flow(drops, {});
        drops->TryShowPopup(-1, flow);
        return flow.NumberOfPopups();
    }

    void Collect(int count)
    {
        while (count-- > 0)
            drops->CollectDrop();
    }

    Ref<BonusDropManager> drops;
};

TEST_F(BonusDrops, MovesBringDropsAndDropsBuyAnUnlockedPrize)
{
    // With an interval of ten moves, spawning stays off through the first nine and is allowed
    // after the tenth.
    for (int move = 0; move < 10; ++move)
    {
        EXPECT_FALSE(drops->CanSpawnItem());
        drops->MarkMove();
    }
    EXPECT_TRUE(drops->CanSpawnItem());

    // A new player has no booster unlocked.
    Collect(9);
    // Nine drops are one short of the price, so the claim is refused.
    EXPECT_FALSE(drops->ClaimPrize());
    // Now 12 are held, and the ten moves made earlier no longer allow another drop.
    Collect(3);
    EXPECT_FALSE(drops->CanSpawnItem());

    const int coins = player_state::InventoryManager::Instance()->Coins();
    EXPECT_TRUE(drops->ClaimPrize());
    EXPECT_EQ(player_state::InventoryManager::Instance()->Coins(), coins + 7);
    // The claim takes the price and not the whole stock: 12 - 10 = 2.
    EXPECT_EQ(drops->DropsCollected(), 2);
}

TEST_F(BonusDrops, TwoDropsShowOneRevealWhichATapEndsEvenWhileTimeStandsStill)
{
    using namespace board_view;
    Collect(3);
    const auto spawn = [] {
        return EffectPool::Instance()->SpawnEffect("BonusDropCollectedEffect", {}, 0,
                                                   {board::Colorable::ColorType::Purple, Any(Vector3(50, 50, 0))});
    };
    const auto reveal = Cast<BonusDropCollectedEffect>(spawn());
    // The second spawn must not add a reveal of its own: one effect is running afterwards.
    spawn();
    Step(10);
    EXPECT_EQ(EffectPool::Instance()->RunningEffects().size(), 1u);
    // Spawning the effect does not collect anything; the counter shows the 3 drops collected
    // above.
    EXPECT_EQ(reveal->counter->Text(), "3/10");

    reveal->Owner()->SendMessage("TapAreaClicked");
    // One frame with a time step of zero, so only the tap can have ended the reveal, not its
    // running time.
    Step(1, 0);
    EXPECT_TRUE(EffectPool::Instance()->RunningEffects().empty());
}

TEST_F(BonusDrops, ThePrizePopupClaimsOnceAndFliesThePrizeHome)
{
    // Two more than the price, so that the remainder can be told apart from a reset to zero.
    Collect(12);
    ASSERT_EQ(PopupsOffered(), 1);
    // The popup runs in its own fiber while the test steps frames; the handle is kept to see when
    // it ends.
    const auto popup = New<Fiber>(BonusDropManager::ShowPrizePopup());
    SettleViews();
    // The label shows the true count and is not capped at ten.
    EXPECT_EQ(Text("BonusDropRewardView/Panel/Bar/Label"), "12/10");
    SaveScreenshot("bonus-drop-reward");

    const int coins = player_state::InventoryManager::Instance()->Coins();
    const auto view = Scene::FindComponent<BonusDropRewardView>();
    Tap("BonusDropRewardView/Claim");
    // A second click right after the tap. The checks below allow for one payout only: 7 coins and
    // ten drops.
    view->ClaimClicked();
    EXPECT_TRUE(StepUntil([&] { return popup->IsTerminated(); }));
    EXPECT_EQ(player_state::InventoryManager::Instance()->Coins(), coins + 7);
    EXPECT_EQ(drops->DropsCollected(), 2);
    EXPECT_FALSE(ui::UICamera::InputDisabled());
    // The 2 drops left over are too few for another offer.
    EXPECT_EQ(PopupsOffered(), 0);
}

TEST_F(BonusDrops, AClaimThatIsCutShortGivesInputBack)
{
    Collect(10);
    const auto popup = New<Fiber>(BonusDropManager::ShowPrizePopup());
    SettleViews();
    // The manual bucket leaves the stepping to the test, which can so stop the claim at a known
    // point.
    const auto claim = New<Fiber>(Scene::FindComponent<BonusDropRewardView>()->Claim(), FiberBucket::Manual);
    // One step is enough to reach the part where input is switched off.
    claim->Step();
    ASSERT_TRUE(ui::UICamera::InputDisabled());
    // Ending the fiber midway skips the rest of the routine, so input has to come back through its
    // cleanup.
    claim->Terminate();
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

TEST_F(BonusDrops, TheInfoViewCountsWhatIsMissing)
{
    // One short of ten, which brings up the singular "Wafer" in the text.
    Collect(9);
    auto info = ui::UIViewManager::Instance()->ShowView<BonusDropInfoView>();
    SettleViews();
    EXPECT_EQ(Text("BonusDropInfoView/Dialog/Top/Title"), "9 collected!");
    EXPECT_EQ(Text("BonusDropInfoView/Dialog/Text"), "Collect 1 Fortune Wafer and get a booster!");
    EXPECT_EQ(Text("BonusDropInfoView/Panel/Bar/Label"), "9/10");
    info->View()->DismissClicked();
    SettleViews();

    // 9 - 6 leaves 3, so 7 are missing and the text turns to the plural.
    player_state::InventoryManager::Instance()->Consume(InventoryItem::BonusDrop, 6, "test");
    info = ui::UIViewManager::Instance()->ShowView<BonusDropInfoView>();
    SettleViews();
    EXPECT_EQ(Text("BonusDropInfoView/Dialog/Text"), "Collect 7 Fortune Wafers and get a booster!");
}

TEST_F(BonusDrops, TheMapButtonCountsTheWafersOnceTheyAreExplained)
{
    const auto buttons = ui::UIViewManager::Instance()->ShowView<map::MainMapButtonsView>();
    SettleViews();
    // A weak handle, so the test does not itself keep the button alive.
    const Weak<BonusDropMapButton> button = buttons->View()->ButtonsArea()->FindButton<BonusDropMapButton>();
    ASSERT_TRUE(button);
    StepSeconds(2);
    EXPECT_FALSE(button->Owner()->IsActiveSelf());

    Collect(3);
    // Sets the saved flag directly instead of playing the explanation; with it and some drops the
    // button appears.
    player_state::UserSettingsManager::Get<BonusDropManager::PersistableState>()->hasSeenExplanation = true;
    StepSeconds(2);
    ASSERT_TRUE(button->Owner()->IsActiveInHierarchy());
    // A negative x puts the button left of its parent's origin.
    EXPECT_LT(button->Owner()->LocalPosition().x, 0);
    EXPECT_EQ(Text("BonusDropMapButton/Count/Label"), "3/10");
    drops->CollectDrop();
    // No frame passes between collecting and reading, so the label has to update with the drop
    // itself.
    EXPECT_EQ(Text("BonusDropMapButton/Count/Label"), "4/10");
    SaveScreenshot("bonus-drop-map-button");

    Tap("BonusDropMapButton");
    ASSERT_TRUE(StepUntil([] { return bool(ui::UIViewManager::Instance()->FindView<BonusDropInfoView>()); }));
    SettleViews();
    EXPECT_EQ(Text("BonusDropInfoView/Dialog/Top/Title"), "4 collected!");
}

// The level gate is part of the configuration read at boot, hence a fixture of its own.
struct BonusDropsFromLevelThree : BonusDrops
{
    BonusDropsFromLevelThree() : BonusDrops(BoosterAndCoins, 3) {}
};

TEST_F(BonusDropsFromLevelThree, SpawnFromTheFrameAfterTheLevelIsReached)
{
    for (int move = 0; move < 10; ++move)
        drops->MarkMove();
    // The moves are there, but the level is not, and both are needed.
    EXPECT_FALSE(drops->CanSpawnItem());
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(1, 1, false);
    // The manager takes in the new level with the next frame; the moves made before it still
    // count.
    Step(1);
    EXPECT_TRUE(drops->CanSpawnItem());
}

struct BonusDropsWithoutAPool : BonusDrops
{
    BonusDropsWithoutAPool() : BonusDrops("[]") {}
};

// Ten drops would buy a prize, but with an empty pool there is none to give, so nothing is offered
// and nothing is spent.
TEST_F(BonusDropsWithoutAPool, OfferNothingAndKeepTheDrops)
{
    Collect(10);
    EXPECT_EQ(PopupsOffered(), 0);
    EXPECT_FALSE(drops->ClaimPrize());
    EXPECT_EQ(drops->DropsCollected(), 10);
}

} // namespace
} // namespace fizzmere::meta
