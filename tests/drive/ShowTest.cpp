#include "core/Error.h"
#include "core/types/Type.h"
#include "events/leaderboards/LocalScore.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/TournamentLeaderboardView.h"
#include "game/Game.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ShippedViews.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"

#include <gmock/gmock.h>

#include <set>

namespace fizzmere::drive {
namespace {

using testing::HasSubstr;

/// A button that calls a method by name finds it on its receiver, as a tap would.
bool Describes(const ui::UIButton& button)
{
    if (!button.receiver || button.methodName.empty())
        return true;
    return std::ranges::any_of(button.receiver->GetComponents<Component>(), [&](const Weak<Component>& component) {
        const Type* type = FindTypeOf(*component);
        return type && type->FindMethod(button.methodName);
    });
}

/// What `show` says of a view, empty when it shows it.
std::string Show(Driver& driver, const std::string& view)
{
    try
    {
        RunLine(driver, "show " + view);
        ThrowEscapedErrors();
        return {};
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

/// The whole game, as the driver plays it, on the map of a new player.
class ShowTest : public EngineTest
{
protected:
    ShowTest()
    {
        game::StartGame();
        RunLine(driver, "wait MainMapView");
        RunLine(driver, "settle");
    }

    Driver driver{false};
};

TEST_F(ShowTest, ShowsEveryViewWithWhatItNeedsOrNamesTheCommandThatShowsIt)
{
    const std::vector<std::string> views = ShippedViews();
    ASSERT_GT(views.size(), 30u);
    std::vector<std::string> refused;
    std::set<std::string> appeared;
    [[maybe_unused]] const EventToken token = ui::UIViewManager::Instance()->ViewWillAppear.Subscribe(
        [&appeared](ui::UIView& view) { appeared.insert(view.Owner()->Name()); });
    for (const std::string& view : views)
    {
        SCOPED_TRACE(view);
        if (const std::string said = Show(driver, view); !said.empty())
        {
            refused.push_back(view);
            EXPECT_THAT(said,
                        testing::ContainsRegex(" cannot be shown on its own: use (open-level|story|inspect-events)"))
                << said;
            continue;
        }
        // Some, such as the view of a reward, close by themselves once they have shown what they show.
        const std::string name = view.substr(view.rfind('/') + 1);
        const std::vector<Weak<SceneObject>> shown = FindActive(name);
        EXPECT_TRUE(!shown.empty() || appeared.contains(name));
        for (const Weak<SceneObject>& object : shown)
            for (const Weak<ui::UIButton>& button : object->GetComponentsInChildren<ui::UIButton>())
                EXPECT_TRUE(Describes(*button)) << button->Owner()->Path() << " calls " << button->methodName;
        RunLine(driver, "frames 30");
        ThrowEscapedErrors();
        if (const Weak<ui::UIView> open = shown.empty() ? nullptr : shown.back()->GetComponent<ui::UIView>();
            open && view != "MainMapView")
            open->Close();
        RunLine(driver, "frames 30");
    }
    EXPECT_EQ(refused.size(), 9u) << testing::PrintToString(refused);
}

/// The texts of the labels of the view on top, once shown.
std::vector<std::string> TextsOf(std::string_view view)
{
    std::vector<std::string> texts;
    const std::vector<Weak<SceneObject>> shown = FindActive(view);
    if (!shown.empty())
        for (const Weak<ui::UILabel>& label : shown.back()->GetComponentsInChildren<ui::UILabel>())
            texts.push_back(label->Text());
    return texts;
}

void CloseAll(Driver& driver)
{
    ui::UIViewManager::Instance()->CloseAll();
    RunLine(driver, "settle");
}

// A picture of a view should show it as a player sees it at rest: a tutorial's text typed out, and a timed feature
// running rather than ended, which a game that has never been online could not show.
TEST_F(ShowTest, ShowsTypedTextsWholeAndTimedFeaturesRunning)
{
    ASSERT_EQ(Show(driver, "TutorialStepView"), "");
    const std::vector<Weak<SceneObject>> step = FindActive("TutorialStepView");
    ASSERT_EQ(step.size(), 1u);
    for (const Weak<ui::UILabel>& label : step[0]->GetComponentsInChildren<ui::UILabel>())
        EXPECT_GE(label->TypingProgress(), 1) << label->Owner()->Path();
    CloseAll(driver);

    for (const char* view : {"FZMHotStreakProgressView", "HardLevelsStartedView", "StarTournamentLeaderboardView",
                             "TournamentLeaderboardView"})
    {
        SCOPED_TRACE(view);
        ASSERT_EQ(Show(driver, view), "");
        const std::vector<std::string> texts = TextsOf(view);
        EXPECT_THAT(texts,
                    testing::Contains(testing::ContainsRegex("([0-9][0-9]:[0-9][0-9]:[0-9][0-9]|[0-9] days?)$")));
        EXPECT_THAT(texts, testing::Not(testing::Contains("Ended")));
        CloseAll(driver);
    }

    // The standings of a tournament with rivals in it.
    ASSERT_EQ(Show(driver, "TournamentLeaderboardView"), "");
    EXPECT_GE(FindActive("TournamentLeaderboardView")
                  .at(0)
                  ->GetComponentsInChildren<events::TournamentLeaderboardItem>()
                  .size(),
              6u);
}

// A player who has never been online finds himself in every standings that the gallery shows.
TEST_F(ShowTest, FindsThePlayerInTheStandings)
{
    for (const char* view : {"TournamentLeaderboardView", "StarTournamentLeaderboardView", "LevelDashLeaderboardView"})
    {
        SCOPED_TRACE(view);
        ASSERT_EQ(Show(driver, view), "");
        EXPECT_THAT(TextsOf(view), testing::Contains("You"));
        CloseAll(driver);
    }
}

// The engagement gift's views, which a link opens, go by their templates' names.
TEST_F(ShowTest, ShowsTheViewsThatGoByTheirTemplatesNames)
{
    for (const char* view :
         {"EngagementRewardsClaimView", "EngagementRewardsAlreadyClaimedView", "EngagementRewardsFailedView"})
    {
        SCOPED_TRACE(view);
        ASSERT_EQ(Show(driver, view), "");
        EXPECT_EQ(FindActive(view).size(), 1u);
        CloseAll(driver);
    }
}

TEST_F(ShowTest, GivesAViewThePlayersOwnLevelAndRefusesWhatIsNoView)
{
    EXPECT_EQ(Show(driver, "LevelStartView"), "");
    const int level = level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelProxy().HumanNumber();
    const std::vector<Weak<SceneObject>> titles = FindActive("LevelStartView/Title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->GetComponent<ui::UILabel>()->Text(), fmt::format("Level {}", level));
    EXPECT_THAT(Show(driver, "SceneObject"), HasSubstr("There is no view SceneObject"));
    EXPECT_THAT(Show(driver, "NoSuchView"), HasSubstr("There is no view NoSuchView"));
}

// These the game fills once they are shown: the booster's view as a booster is aimed, the rewards' as the support
// inbox gives an attachment, which closes by itself once its rewards have flown.
TEST_F(ShowTest, FillsTheViewsThatTheGameFillsOnceTheyAreShownAndLeavesThemInSight)
{
    const auto textOf = [](std::string_view path) {
        const std::vector<Weak<SceneObject>> found = FindActive(path);
        return found.size() == 1 ? found[0]->GetComponent<ui::UILabel>()->Text() : "";
    };
    ASSERT_EQ(Show(driver, "BoosterView"), "");
    for (const char* label : {"BoosterView/Title", "BoosterView/Help", "BoosterView/ShortHelp"})
        EXPECT_NE(textOf(label), "") << label;
    FindActive("BoosterView").at(0)->GetComponent<ui::UIView>()->Close();
    RunLine(driver, "settle");

    // The reward view is still there to be seen, though it keeps input off while it plays.
    ASSERT_EQ(Show(driver, "RewardView"), "");
    EXPECT_EQ(FindActive("RewardView").size(), 1u);
    RunLine(driver, "settle");

    ASSERT_EQ(Show(driver, "GiveRewardsView"), "");
    EXPECT_EQ(textOf("GiveRewardsView/Title"), "Thank you for your patience!");
    RunLine(driver, "frames 600");
    ThrowEscapedErrors();
    EXPECT_TRUE(FindActive("GiveRewardsView").empty());
}

// As a player meets them: the submit view with a kept tournament score that no backend takes, which offers to try
// again, and the view that the rewards of a purchase fly through on their way into the inventory's displays.
TEST_F(ShowTest, ShowsTheViewsThatWaitForAnAnswerOrForRewardsInFlight)
{
    ASSERT_EQ(Show(driver, "TournamentSubmitScoreView"), "");
    EXPECT_EQ(FindActive("TournamentSubmitScoreView/Retry").size(), 1u);
    EXPECT_TRUE(FindActive("TournamentSubmitScoreView/Wait").empty());
    EXPECT_TRUE(events::TournamentManager::Instance()->PersistedUnsubmittedScore()) << "the score is kept for a retry";
    CloseAll(driver);

    ASSERT_EQ(Show(driver, "AddToInventoryView"), "");
    EXPECT_EQ(FindActive("AddToInventoryView").size(), 1u);
    EXPECT_FALSE(FindActive("AddToInventoryView/Flyer").empty()) << "no reward is in the air";
    const std::vector<Weak<SceneObject>> title = FindActive("RewardView/Title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->GetComponent<ui::UILabel>()->Text(), "Purchase successful");
    RunLine(driver, "settle");
    EXPECT_EQ(player_state::InventoryManager::Instance()->GetAmount("BoosterBomb"), 3);
}

// A view that has closed by itself by the time it would be seen leaves a picture of what lies beneath it.
TEST_F(ShowTest, FailsWhenTheViewIsNotOnTheScreen)
{
    [[maybe_unused]] const EventToken token =
        ui::UIViewManager::Instance()->OnViewStackPush.Subscribe([](ui::UIView& view) {
            if (view.Owner()->Name() == "MessageBoxView")
                view.Close(0);
        });
    EXPECT_THAT(Show(driver, "MessageBoxView"),
                HasSubstr("MessageBoxView closed by itself once shown, and is not on the screen"));
}

} // namespace
} // namespace fizzmere::drive
