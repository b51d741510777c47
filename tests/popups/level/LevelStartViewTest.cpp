/*
 * Drives the level start popup through its goal line, title, stars, booster slots and closing
 * result. The fixture wins levels and sets inventory amounts first, then shows the view for a
 * level, taps its parts and reads the result once the view has closed. Because closed views are
 * pooled, leftovers from an earlier showing are a main concern, and some tests check that the very
 * same object came back. Unlock levels are read from the booster metadata, so the tests follow
 * that data instead of fixed numbers.
 */
#include "popups/level/LevelStartView.h"

#include "board/boosters/FZBoosterMetaData.h"
#include "board_view/goals/CollectGoalPreview.h"
#include "board_view/systems/BoosterButton.h"
#include "engine/input/BoxCollider.h"
#include "level/data/Level.h"
#include "level/data/LevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/LevelFlowBase.h"
#include "level/game_screen/TutorialStepView.h"
#include "player_state/inventory/InventoryManager.h"
#include "purchases/shop/BuyShopItemView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/GoalPreviews.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

namespace {

using level::LevelProxy;
using level::LevelStartResult;
using level::SelectedBooster;

class LevelStartViewTest : public BootedGameTest
{
protected:
    LevelStartViewTest()
    {
        BootGame();
        StepSeconds(2);
        inventory = player_state::InventoryManager::Instance();
    }

    static LevelProxy MainLevel(int index)
    {
        return level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(index);
    }

    // The index counts from zero, while the texts shown to the player count from one.
    static int UnlockIndex(const std::string& booster)
    {
        return board::FZBoosterMetaData::Of(booster)->unlockAtLevelIndex;
    }

    /// Every level before this one is won.
    static void ReachLevel(int index)
    {
        // For index 5 this passes 4, the index of the last level before it.
        level::MainProgressionManager::Instance()->Developer_CompleteLevels(index - 1, 1, false);
    }

    void Show(int index)
    {
        shown = ui::UIViewManager::Instance()->ShowView<LevelStartView>({Any(MainLevel(index))});
        SettleViews();
    }

    // The helpers below look into the latest showing, so a test must have shown a view before it
    // calls them.
    Weak<SceneObject> Part(std::string_view name) const { return shown->View()->Owner()->FindDescendant(name); }
    std::string TextOf(std::string_view name) const { return Part(name)->GetComponent<ui::UILabel>()->Text(); }
    Weak<board_view::BoosterButton> Booster(std::string_view name) const
    {
        return Part(name)->GetComponent<board_view::BoosterButton>();
    }
    // A button can be visible and still not react; here the enabled state of its collider decides.
    bool IsTappable(std::string_view name) const { return Part(name)->GetComponent<BoxCollider>()->IsEnabled(); }

    // Call this after the view has closed, since the result is set by the closing.
    LevelStartResult Result() const { return shown->ClosingResult().Get<LevelStartResult>(); }

    Weak<player_state::InventoryManager> inventory;
    Ref<ui::UIViewState> shown;
};

} // namespace

TEST_F(LevelStartViewTest, TheGoalLineFollowsTheStars)
{
    const std::vector<int> thresholds = MainLevel(1).StarThresholds();
    // Stops the test here if the level has another number of stars, because the cases below index
    // thresholds 0 to 2.
    ASSERT_EQ(thresholds.size(), 3u);
    struct Case
    {
        int points;
        std::string goalLine;
    };
    // The points rise from case to case because saved results stay within the test. With exactly
    // the first threshold reached, the line names the second; with all three reached, it gives the
    // best score, here the last threshold plus 7.
    const Case cases[] = {
        {0, ""},
        {thresholds[0], "Next Star: " + std::to_string(thresholds[1])},
        {thresholds[1], "Next Star: " + std::to_string(thresholds[2])},
        {thresholds[2] + 7, "Your Best: " + std::to_string(thresholds[2] + 7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.points);
        // Zero stands for a level without a saved result, so nothing is written for it.
        if (c.points > 0)
            MainLevel(1).SaveSessionAccomplishment(c.points);
        Show(1);
        EXPECT_EQ(TextOf("NextGoal"), c.goalLine);
        // The hint and the goal line take turns: the hint is active just when there is no goal to
        // name.
        EXPECT_EQ(Part("Hint")->IsActiveSelf(), c.goalLine.empty());
        Tap("LevelStartView/Close");
        ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
        EXPECT_FALSE(Result().wantToPlay);
    }
}

TEST_F(LevelStartViewTest, TitlesAndDecorationsFollowTheLevelsCollection)
{
    // Marks a level as hard in its root database. The list may be shorter than the level's index,
    // so it is first grown with normal entries: index 2 needs at least three. The list is taken by
    // reference, so the change reaches the database itself and every later lookup of that level.
    const auto hardInItsDatabase = [](const LevelProxy& level) {
        std::vector<level::LevelDifficulty>& list = level.RootDatabase()->levelDifficultyList;
        list.resize(std::max<std::size_t>(list.size(), level.Index() + 1), level::LevelDifficulty::Normal);
        list[level.Index()] = level::LevelDifficulty::Hard;
        ASSERT_TRUE(level.IsHard());
    };
    const LevelProxy main = MainLevel(2);
    const LevelProxy daily(map::MapIdentifier::Daily, {0});
    hardInItsDatabase(main);
    hardInItsDatabase(daily);
    // Reaching the last threshold lights all three stars and makes the goal line show the best
    // score. One hard star then turns only the first sprite into the hard variant.
    main.SaveSessionAccomplishment(main.StarThresholds().back());
    level::MainProgressionManager::Instance()->SetHardStars(main, 1);

    struct Case
    {
        LevelProxy level;
        std::string title;
        bool hard;
    };
    // The daily level is marked hard as well, yet it must show no hard decoration. Index 2 of the
    // main levels gives the title "Level 3".
    const Case cases[] = {
        {main, "Level 3", true},
        {daily, "Daily Quest", false},
        {LevelProxy(map::MapIdentifier::Main, {20, 0}), "Gate level", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        shown = ui::UIViewManager::Instance()->ShowView<LevelStartView>({Any(c.level)});
        SettleViews();
        EXPECT_EQ(shown->View()->Owner()->Find("Frame/Top/Title")->GetComponent<ui::UILabel>()->Text(), c.title);
        EXPECT_EQ(Part("Hard")->IsActiveSelf(), c.hard);
        if (c.hard)
        {
            EXPECT_EQ(TextOf("NextGoal"), "Your Best: " + std::to_string(main.Points()));
            std::vector<std::string> sprites;
            for (const char* star : {"FirstStar/Lit", "SecondStar/Lit", "ThirdStar/Lit"})
                sprites.push_back(shown->View()->Owner()->Find(star)->GetComponent<ui::UISprite>()->SpriteName());
            EXPECT_EQ(sprites, (std::vector<std::string>{"star-hard", "star-normal", "star-normal"}));
        }
        else
            EXPECT_EQ(TextOf("NextGoal"), "");
        Tap("LevelStartView/Close");
        ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
    }
}

// The view is pooled, so each case also shows that nothing of an earlier showing stays behind.
TEST_F(LevelStartViewTest, AReusedViewStartsEachLevelAfresh)
{
    // On the first level the rocket is still locked, so the hint names its unlock level, counted
    // from one: an unlock index of 7 would read "level 8".
    Show(0);
    const Ref<ui::UIView> view = shown->View();
    EXPECT_EQ(TextOf("Hint"), "Reach level " + std::to_string(UnlockIndex("BoosterRocket") + 1) + " for boosters");
    Tap("LevelStartView/Close");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));

    // On the level where the rocket unlocks, it goes in for free and cannot be taken out.
    const int rocketLevel = UnlockIndex("BoosterRocket");
    ReachLevel(rocketLevel);
    // Owning two rockets lets the last check of this test tell whether the free use or the later
    // choice took one away.
    inventory->SetAmount("BoosterRocket", 2, {});
    Show(rocketLevel);
    ASSERT_EQ(shown->View(), view);
    EXPECT_TRUE(Booster("Rocket")->Free());
    EXPECT_TRUE(Booster("Rocket")->Selected());
    EXPECT_FALSE(IsTappable("Rocket"));
    // The tutorial step opens some time after the start view. It is awaited and dismissed first,
    // so that the close button can be reached.
    ASSERT_TRUE(StepUntil(
        [] { return static_cast<bool>(ui::UIViewManager::Instance()->FindView<level::TutorialStepView>()); }, 3));
    SettleViews();
    Tap("TutorialStepView/DismissArea");
    SettleViews();
    Tap("LevelStartView/Close");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));

    // One level later the same view object must have dropped the free, selected and locked state
    // of the slot.
    Show(rocketLevel + 1);
    ASSERT_EQ(shown->View(), view);
    EXPECT_EQ(TextOf("Hint"), "Choose your boosters");
    EXPECT_FALSE(Booster("Rocket")->Free());
    EXPECT_FALSE(Booster("Rocket")->Selected());
    EXPECT_TRUE(IsTappable("Rocket"));
    Tap("LevelStartView/Rocket");
    Step();
    Tap("LevelStartView/Play");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
    EXPECT_TRUE(Result().wantToPlay);
    EXPECT_EQ(Result().selectedBoosters, (std::vector<SelectedBooster>{{"BoosterRocket", false}}));
    // Choosing a booster and pressing play only reports the choice; this view takes nothing from
    // the inventory.
    EXPECT_EQ(inventory->GetAmount("BoosterRocket"), 2);
}

// A closed view waits in the pool: it keeps no goal icons of the level it last showed.
TEST_F(LevelStartViewTest, AClosedViewKeepsNoGoalsOfItsLastLevel)
{
    // The preview is fetched while the view is open, so the helper can look at it again after the
    // second callback has closed the view.
    ExpectClosedViewsKeepNoGoals(
        [this](const LevelProxy& level) {
            shown = ui::UIViewManager::Instance()->ShowView<LevelStartView>({Any(level)});
            SettleViews();
            return Part("Goals")->GetComponent<board_view::CollectGoalPreview>();
        },
        [this] {
            Tap("LevelStartView/Close");
            ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
        });
}

TEST_F(LevelStartViewTest, PlayReturnsTheChosenBoostersInSlotOrder)
{
    // One level past the unlock of the magic booster, so that its slot is not the free, fixed one
    // of the unlock level.
    const int level = UnlockIndex("BoosterMagic") + 1;
    ReachLevel(level);
    for (const char* booster : {"BoosterRocket", "BoosterBomb", "BoosterMagic"})
        inventory->SetAmount(booster, 1, {});
    Show(level);
    // The taps are out of slot order on purpose. Three taps on the bomb switch it on, off and on
    // again, so it ends up chosen, and the result must list rocket, bomb, magic.
    for (const char* name : {"Magic", "Rocket", "Bomb", "Bomb", "Bomb"})
    {
        Tap(std::string("LevelStartView/") + name);
        Step();
    }
    Tap("LevelStartView/Play");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
    EXPECT_EQ(
        Result().selectedBoosters,
        (std::vector<SelectedBooster>{{"BoosterRocket", false}, {"BoosterBomb", false}, {"BoosterMagic", false}}));
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 1);
}

TEST_F(LevelStartViewTest, OnlyABoughtBoosterIsSelected)
{
    const int level = UnlockIndex("BoosterRocket") + 1;
    ReachLevel(level);
    // With no rocket in stock, a tap on the slot opens the buy view instead of selecting the
    // booster.
    inventory->SetAmount("BoosterRocket", 0, {});
    inventory->SetAmount("Coin", 500, {});
    Show(level);
    const auto views = ui::UIViewManager::Instance();

    // A buy view that is closed without a result bought nothing.
    Tap("LevelStartView/Rocket");
    SettleViews();
    ASSERT_TRUE(views->FindView<purchases::BuyShopItemView>());
    // A start request that arrives while the buy view is open must not close the start view.
    shown->View()->Owner()->SendMessage("StartLevel");
    // The start view is passed as the exception, so only the views in front of it are closed.
    views->CloseAll({shown->View()});
    SettleViews();
    EXPECT_FALSE(Booster("Rocket")->Selected());
    EXPECT_FALSE(shown->HasClosed());

    Tap("LevelStartView/Rocket");
    SettleViews();
    Tap("BuyShopItemView/Buy");
    ASSERT_TRUE(StepUntil([&] { return !views->FindView<purchases::BuyShopItemView>(); }, 10));
    SettleViews();
    EXPECT_TRUE(Booster("Rocket")->Selected());
    // The purchase brings three rockets for 90 coins, 500 down to 410. One is selected, but all
    // three stay in the inventory.
    EXPECT_EQ(inventory->GetAmount("BoosterRocket"), 3);
    EXPECT_EQ(inventory->Coins(), 410);
}

} // namespace fizzmere::popups
