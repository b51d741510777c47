/*
 * Plays boosters on a real game screen and checks what they do to the board, the inventory and the
 * session's statistics. Most tests boot the game with a small level of their own, set the
 * inventory, show the screen and then press a button of the booster bar, often followed by a tap
 * on a target cell. The order matters: the inventory exists only after booting, and pregame
 * boosters have to be in the session before the screen is shown. The later tests look at the bar,
 * the unlocking and the unlock popup, partly without a board.
 */
#include "board/boosters/BoosterBar.h"
#include "board/boosters/BoosterManagerBase.h"
#include "board/boosters/BoosterViews.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Identifiable.h"
#include "board_view/systems/BoosterButton.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/providers/BoosterManager.h"
#include "level/data/MainProgressionManager.h"
#include "level/game_screen/GameViewUI.h"
#include "player_state/inventory/InventoryManager.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"

namespace fizzmere::board {
namespace {

using player_state::InventoryItem;
using player_state::InventoryManager;

/// Level 24 has every booster: its buttons are the paw, the mouse, the fish, the laser and the yarn.
class BoostersTest : public level::GameScreenTest
{
protected:
    static constexpr int LastDot = 24;

    // The board is five by five with its middle cell at {0, 0}: wafers in rows 2 and 1, plain
    // crates in row 0, crates of three hitpoints in row -1 and safes in row -2. That makes 10
    // wafers, 10 crates and 5 safes, the numbers that the tests start from. The goal of 99 crates
    // is out of reach, so clearing all of them does not win the level in the middle of a test.
    void Boot()
    {
        Resources::Override("Levels/Level24.asset", R"({
          "class": "Fizzmere.Level", "Moves": 9, "Seed": 7,
          "layout": {
            "rows": ["r r b y g", "g b y r b", "Crate Crate Crate Crate Crate", "c3 c3 c3 c3 c3", "Safe Safe Safe Safe Safe"],
            "legend": {"c3": ["Crate", {"Health": {"Hitpoints": 3}}]}
          },
          "collectGoals": [["Crate", 99]],
          "defaultSpawnTypes": [[["Wafer", {"Colorable": {"Color": 0}}], 1], [["Wafer", {"Colorable": {"Color": 1}}], 1]]
        })");
        BootWith({});
    }

    // The default of two uses leaves one after a booster is played, which tells a single payment
    // from none and from a double one.
    void Begin(const InventoryItem& booster, int amount = 2)
    {
        Boot();
        InventoryManager::Instance()->SetAmount(booster, amount, "test");
        ShowScreen(LastDot);
        WaitForFirstMove();
    }

    // Buttons are counted from 0 in the order of the bar. The wait gives the selection time to
    // open before a test taps a target.
    void Press(int button)
    {
        Tap("Button " + std::to_string(button));
        StepSeconds(0.6f);
    }

    // Waits first for the booster and then for the board, since pieces can still fall and refill
    // after the booster has ended. If the first wait fails, the assertion leaves only this helper,
    // and the calling test goes on.
    void Finish()
    {
        ASSERT_TRUE(StepUntil([] { return !Screen()->UI()->IsBoosterRunning(); }));
        player.WaitForBoard();
    }

    // Only pieces that sit in a cell are counted; an entity that carries the id but has no cell is
    // left out.
    static int Count(std::string_view id)
    {
        return static_cast<int>(
            std::ranges::count_if(Screen()->Simulation()->GetWorld().Entities(), [&](const auto& entity) {
                const auto* element = entity->template GetComponent<CellElement>();
                return HasPieceId(*entity, id) && element && element->GetCell();
            }));
    }

    static int Amount(const InventoryItem& item) { return InventoryManager::Instance()->GetAmount(item); }
};

// One booster, the button that starts it, the cell it is aimed at, and what remains of the 10
// crates and 5 safes afterwards.
struct AimedBooster
{
    std::string id;
    int button;
    Point target;
    int cratesLeft;
    int safesLeft;
};

class AimedBoostersTest : public BoostersTest, public testing::WithParamInterface<AimedBooster>
{};

// Starts with two uses, so one must be left. The use appears in the statistics and in the click
// log, but not among the moves.
TEST_P(AimedBoostersTest, CostOneUseNoMoveAndAreLogged)
{
    const AimedBooster& booster = GetParam();
    Begin(booster.id);
    Press(booster.button);
    SaveScreenshot(booster.id + "-0");
    player.TapCell(booster.target);
    StepSeconds(1);
    SaveScreenshot(booster.id + "-1");
    Finish();

    EXPECT_EQ(Count("Crate"), booster.cratesLeft);
    EXPECT_EQ(Count("Safe"), booster.safesLeft);
    EXPECT_EQ(Amount(booster.id), 1);
    EXPECT_EQ(Session().MovesUsed(), 0);
    EXPECT_EQ(Session().Stats().ingameBoostersUsed, 1);
    // Has to be an assertion, because the next line reads the first entry.
    ASSERT_EQ(Session().Stats().clicks.clicks.size(), 1u);
    EXPECT_EQ(Session().Stats().clicks.clicks[0].Booster(), InventoryItem(booster.id));
}

// The single one hits the safe at {1, -2}, so 10 crates and 5 - 1 = 4 safes stay. The horizontal
// one takes the five crates of row 0. The vertical one runs down column -1 and takes the safe but
// only one of the two crates there: 10 - 1 = 9. The last one, aimed at row -1, empties rows 0, -1
// and -2. The ids also serve as test names, so they must be distinct and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(All, AimedBoostersTest,
                         testing::Values(AimedBooster{"BoosterClearSingle", 0, {1, -2}, 10, 4},
                                         AimedBooster{"BoosterClearHorizontal", 1, {0, 0}, 5, 5},
                                         AimedBooster{"BoosterClearVertical", 2, {-1, 1}, 9, 4},
                                         AimedBooster{"BoosterClear3Rows", 4, {0, -1}, 0, 0}),
                         [](const auto& info) { return info.param.id; });

TEST_F(BoostersTest, TheLaserSparesThePiecesOfACompletedGoal)
{
    Begin(InventoryItem::BoosterClearRandom);
    World& world = Screen()->Simulation()->GetWorld();
    // Fills every collect goal to its target. Crates then count for nothing, and the laser should
    // choose other pieces.
    for (const Ref<Entity>& entity : world.Entities())
    {
        if (auto* goal = entity->GetComponent<CollectGoal>())
            goal->SetAmount(goal->Goal());
    }

    // Holds the entities from before the shot, so pieces that drop in later cannot enter the
    // count: exactly three of these must be gone, and none of them may be a crate.
    const EntityList before = world.Entities();
    Press(3);
    player.TapCell({0, 0});
    StepSeconds(2.35f);
    SaveScreenshot("BoosterClearRandom");
    ASSERT_TRUE(StepUntil([] { return !Screen()->UI()->IsBoosterRunning(); }));

    const auto isGone = [](const Ref<Entity>& entity) { return entity->IsRemoved(); };
    EXPECT_EQ(std::ranges::count_if(before, isGone), 3);
    EXPECT_EQ(Count("Crate"), 10);
}

TEST_F(BoostersTest, CancellingCostsNothingAndGivesTheBoardBack)
{
    Begin(InventoryItem::BoosterClearSingle);
    Press(0);
    EXPECT_TRUE(Screen()->UI()->IsBoosterSelectionPhaseActive());
    Tap("BoosterView/Close");
    Finish();
    EXPECT_EQ(Amount(InventoryItem::BoosterClearSingle), 2);
    EXPECT_TRUE(Session().Stats().clicks.clicks.empty());

    // The two red wafers at the upper left make a valid move. That it is counted shows that the
    // board takes taps again after the cancelling.
    player.TapCell({-2, 2});
    player.WaitForBoard();
    EXPECT_EQ(Session().MovesUsed(), 1);
}

// With nothing in the inventory the button leads to the shop instead of the aiming. Going back
// from the shop must also end the booster, or Finish would run out of time.
TEST_F(BoostersTest, AMissingBoosterIsOfferedForSale)
{
    Begin(InventoryItem::BoosterClearSingle, 0);
    Press(0);
    WaitForView("BuyShopItemView");
    PressBack();
    Finish();
    EXPECT_TRUE(Session().Stats().clicks.clicks.empty());
}

TEST_F(BoostersTest, ABoosterThatCannotBePaidForDoesNotPlay)
{
    Begin(InventoryItem::BoosterClearHorizontal);
    Press(1);
    // Takes the uses away between the press and the aim. The press was still allowed, so this
    // reaches the payment that comes with the target, and a failed payment must leave the crates,
    // the statistics and the log untouched.
    InventoryManager::Instance()->SetAmount(InventoryItem::BoosterClearHorizontal, 0, "test");
    player.TapCell({0, 0});
    Finish();

    EXPECT_EQ(Count("Crate"), 10);
    EXPECT_EQ(Session().Stats().ingameBoostersUsed, 0);
    EXPECT_TRUE(Session().Stats().clicks.clicks.empty());
}

TEST_F(BoostersTest, PregameBoostersBecomePowerPiecesAndOnlyPaidOnesCount)
{
    Boot();
    InventoryManager::Instance()->SetAmount(InventoryItem::BoosterBomb, 1, "test");
    // The flag true marks the rocket as free; the bomb has none and is paid from the inventory.
    // Both turn a wafer into a power piece, 10 - 2 = 8, but only the bomb lowers an amount and
    // counts as used.
    parameters->session =
        New<LevelSession>(MainLevel(LastDot), std::vector<level::SelectedBooster>{{InventoryItem::BoosterRocket, true},
                                                                                  {InventoryItem::BoosterBomb}});
    ShowScreen();
    WaitForFirstMove();

    EXPECT_EQ(Count("Rocket"), 1);
    EXPECT_EQ(Count("Bomb"), 1);
    EXPECT_EQ(Count("Wafer"), 8);
    EXPECT_EQ(Amount(InventoryItem::BoosterBomb), 0);
    EXPECT_EQ(Session().Stats().pregameBoostersUsed, 1);
    EXPECT_EQ(Session().Stats().clicks.ToBase64(), "Aw==");
}

TEST_F(BoostersTest, APregameBoosterWithoutAPieceLeavesTheBoardAsItIs)
{
    // This template gives the rocket a piece that does not exist and does not list the bomb at
    // all, so the two boosters fail in different ways. It has to be in place before the screen is
    // shown.
    Resources::Override("Boosters/Pregame.template", R"({
      "UIElement": {"size": [640, 960]},
      "PregameBoosterLogic": {"boosterTypes": [["BoosterRocket", "NoSuchPiece", "Rocket!"]]}
    })");
    Boot();
    parameters->session =
        New<LevelSession>(MainLevel(LastDot), std::vector<level::SelectedBooster>{{InventoryItem::BoosterRocket, true},
                                                                                  {InventoryItem::BoosterBomb, true}});
    ShowScreen();
    // Both conditions are needed: before the boosters have been taken from the session, nothing is
    // running either, and the wait would end too early.
    ASSERT_TRUE(StepUntil([] { return Session().startingBoosters.empty() && !Screen()->UI()->IsBoosterRunning(); }));

    EXPECT_EQ(Count("Wafer"), 10);
    EXPECT_EQ(Count("Rocket") + Count("Bomb"), 0);
}

TEST_F(BoostersTest, ATutorialGivesOneUseForFree)
{
    BootWith({});
    ShowScreen(5);
    WaitForView("TutorialStepView");
    StepSeconds(1);
    SaveScreenshot("BoosterTutorial");
    Press(0);
    player.TapCell({0, -1});
    // The log entry shows that the booster was really played. Without it, the wait could end
    // before the booster has begun.
    ASSERT_TRUE(
        StepUntil([] { return !Session().Stats().clicks.clicks.empty() && !Screen()->UI()->IsBoosterRunning(); }));

    // One goal piece is gone, yet the use does not count as a booster spent, since the tutorial
    // gave it for free.
    EXPECT_EQ(Session().GetGoalPiecesRemaining(), Session().TotalGoalAmount() - 1);
    EXPECT_EQ(Session().Stats().ingameBoostersUsed, 0);
}

TEST_F(BoostersTest, SkippingABoosterStepGivesTheButtonBack)
{
    // Replaces the same asset that Boot fills, which is why the test calls BootWith directly
    // instead of Boot.
    Resources::Override("Levels/Level24.asset", R"({
      "class": "Fizzmere.Level", "Moves": 9, "Seed": 7,
      "layout": {"rows": ["r r b y g", "g b y r b", "r r b y g"]},
      "collectGoals": [["Wafer", 99]],
      "tutorial": {"character": "Pumble", "steps": [
        {"message": "Try the paw!", "dismissType": "UseBooster", "boosterId": "BoosterClearSingle"}
      ]}
    })");
    BootWith({});
    ShowScreen(LastDot);
    const Weak<SceneObject> button = drive::FindActive("Button 0").at(0);
    const Weak<BoxCollider> collider = button->GetComponent<BoxCollider>();
    // The size, the layer and the number of listeners are noted before the tutorial view appears,
    // as the step changes the button while it is shown.
    const Vector3 size = collider->size;
    const int layer = button->Layer();
    const auto bar = drive::FindActive("BoosterBar").at(0)->GetComponent<BoosterBar>();
    const int listeners = bar->BoosterActivated.SubscriberCount();
    WaitForView("TutorialStepView");
    StepSeconds(1);
    // Proves that the step has altered the collider. Otherwise the comparison after the skip would
    // hold even if nothing were ever restored.
    ASSERT_GT(collider->size.z, size.z);

    // Taps away from the button, which skips the step without using the booster.
    Tap(Vector2(320, 880));
    ASSERT_TRUE(StepUntil([] { return !Screen()->UI()->IsTutorialRunning(); }));
    EXPECT_EQ(collider->size, size);
    EXPECT_EQ(button->Layer(), layer);
    EXPECT_EQ(bar->BoosterActivated.SubscriberCount(), listeners);
    EXPECT_FALSE(Screen()->UI()->IsBoosterRunning());
}

TEST_F(BoostersTest, TheBarSparesOneButtonAndKeepsTakenAwayOnesDisabled)
{
    Boot();
    ShowScreen(LastDot);
    const auto bar = drive::FindActive("BoosterBar").at(0)->GetComponent<BoosterBar>();
    const std::vector<Weak<board_view::BoosterButton>> buttons = bar->GetBoosterButtons();
    ASSERT_EQ(buttons.size(), 5u);
    const auto disabled = [&] {
        std::vector<bool> states;
        for (const auto& button : buttons)
            states.push_back(button->Disabled());
        return states;
    };

    // The argument names the one button to spare, so only index 1 stays enabled.
    bar->DisableAllButtons(InventoryItem(buttons[1]->BoosterId()));
    EXPECT_EQ(disabled(), (std::vector{true, false, true, true, true}));

    buttons[2]->SetFree(true);
    // Disabling by id is lasting, unlike DisableAllButtons: EnableAllButtons brings back indices 1
    // to 4 but not 0. It also clears the free mark of index 2.
    bar->DisableButtonWithBoosterId(InventoryItem(buttons[0]->BoosterId()));
    bar->EnableAllButtons();
    EXPECT_EQ(disabled(), (std::vector{true, false, false, false, false}));
    EXPECT_FALSE(buttons[2]->Free());

    // Sparing a button does not enable it. Index 0 was taken away before, so all five are disabled
    // now.
    bar->DisableAllButtons(InventoryItem(buttons[0]->BoosterId()));
    EXPECT_EQ(disabled(), (std::vector{true, true, true, true, true}));
}

TEST_F(BoostersTest, UnlockingFollowsTheProgress)
{
    BootWith({});
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(6, 3, false);
    const BoosterManagerBase& boosters = *BoosterManagerBase::Instance();
    const InventoryItem rocket = InventoryItem::BoosterRocket;
    const InventoryItem bomb = InventoryItem::BoosterBomb;

    EXPECT_EQ(boosters.GetUnlockedBoosters().size(), 2u);
    // The list is filled up to the wanted count by repeating. With this progress the bomb gives
    // way to the unlocked rocket, which then stands twice; when the bomb is the only wish, it is
    // returned all the same. An empty wish list stays empty instead of being filled.
    EXPECT_EQ(boosters.GetUnlockedBoostersFromWantedList({bomb, rocket}, 2), (std::vector{rocket, rocket}));
    EXPECT_EQ(boosters.GetUnlockedBoostersFromWantedList({bomb}, 2), (std::vector{bomb, bomb}));
    EXPECT_TRUE(boosters.GetUnlockedBoostersFromWantedList({}, 2).empty());
}

TEST_F(BoostersTest, UnlockAmountsAreReadFromTheFirstEntryAndMayBeMissing)
{
    BootWith({});
    // An absent list and a null one both have to decode, and both give the amount 0.
    for (const char* text : {"{}", R"({"UnlockAmounts": null})"})
        EXPECT_EQ(runtime::JsonSerializer::Decode<BoosterConfig>(text)->GetUnlockAmount("BoosterBomb"), 0) << text;
    // With two entries for the same booster the first one wins, so the answer is 2 and neither 5
    // nor the sum 7.
    const auto twice = runtime::JsonSerializer::Decode<BoosterConfig>(
        R"({"UnlockAmounts": [{"BoosterId": "BoosterBomb", "Amount": 2}, {"BoosterId": "BoosterBomb", "Amount": 5}]})");
    EXPECT_EQ(twice->GetUnlockAmount("BoosterBomb"), 2);
}

TEST_F(BoostersTest, AnUnlockedBoosterIsCelebratedAndGiven)
{
    BootWith({});
    const auto manager = foundation::ManagerRepository::Get<game::BoosterManager>();
    // The popup runs as a fiber beside the test, which goes on stepping frames and tapping while
    // the fiber waits for the player.
    const auto popup = New<Fiber>(manager->ShowPopup(InventoryItem::BoosterClearSingle));
    WaitForView("BoosterUnlockedView");
    SaveScreenshot("BoosterUnlocked");
    Tap("Continue");
    StepSeconds(0.5f);
    SaveScreenshot("BoosterUnlockedFlight");
    // Waits for the end of the fiber and not of the view, because the rewards still fly after
    // Continue. Only then must input be enabled again and the amount be final.
    ASSERT_TRUE(StepUntil([&] { return popup->IsTerminated(); })) << "the rewards have flown";

    EXPECT_FALSE(ui::UICamera::InputDisabled());
    EXPECT_EQ(Amount(InventoryItem::BoosterClearSingle), 3);
    EXPECT_TRUE(manager->IsBoosterNeedingAttention(InventoryItem::BoosterClearSingle));
}

} // namespace
} // namespace fizzmere::board
