#include "tools/drive/Monkey.h"

#include "analytics/consent/UserConsentView.h"
#include "board/rules/InputArea.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/input/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/flows/NormalLevelFlow.h"
#include "level/game_screen/GameView.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/GameScreenTest.h"
#include "tools/drive/MonkeyViews.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

#include <array>

namespace fizzmere::drive {
namespace {

using testing::HasSubstr;

/// A small level of one move on the screen, watched by a monkey that does nothing unless told.
class MonkeyTest : public level::GameScreenTest
{
public:
    using GameScreenTest::LevelDesign;

    void Begin(const LevelDesign& design)
    {
        BootWith(design);
        level::Flow::Start(New<level::NormalLevelFlow>(MainLevel(0), true));
        WaitForFirstMove();
    }

    void TapOn(std::string_view name) { driver.Tap(TapPointOf(name)); }
    void TapTheGoal() { player.TapCell(YellowGroup); }

    void RunOutOfMoves()
    {
        TapTheGoal();
        WaitForView("OutOfMovesView");
    }

    void OpenThePauseMenu()
    {
        TapOn("GameView/Pause");
        WaitForView("PauseMenuView");
    }

    /// The message of what Watch throws, empty when it throws nothing.
    std::string StuckAfter(double seconds)
    {
        try
        {
            monkey.Watch(seconds);
            return {};
        }
        catch (const Error& error)
        {
            return error.what();
        }
    }

    Monkey monkey{driver, 1};
};

struct LevelEnd
{
    std::string end;
    MonkeyTest::LevelDesign design;
    void (*play)(MonkeyTest& test);
};

class MonkeyCountsLevelEnds : public MonkeyTest, public testing::WithParamInterface<LevelEnd>
{};

TEST_P(MonkeyCountsLevelEnds, Once)
{
    Begin(GetParam().design);
    GetParam().play(*this);
    monkey.Watch(8);
    EXPECT_EQ(monkey.LevelEnds(), (std::map<std::string, int>{{GetParam().end, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyCountsLevelEnds,
                         testing::Values(LevelEnd{"won", {}, [](MonkeyTest& test) { test.TapTheGoal(); }},
                                         LevelEnd{"lost",
                                                  {.moves = 1, .goal = 99},
                                                  [](MonkeyTest& test) {
                                                      test.RunOutOfMoves();
                                                      test.TapOn("OutOfMovesView/GiveUp");
                                                  }},
                                         LevelEnd{"continued",
                                                  {.moves = 1, .goal = 99},
                                                  [](MonkeyTest& test) {
                                                      test.RunOutOfMoves();
                                                      player_state::InventoryManager::Instance()->SetAmount("Coin", 100,
                                                                                                            {});
                                                      test.TapOn("OutOfMovesView/Buy");
                                                  }},
                                         LevelEnd{"quit",
                                                  {},
                                                  [](MonkeyTest& test) {
                                                      test.OpenThePauseMenu();
                                                      test.TapOn("PauseMenuView/Quit");
                                                  }}),
                         [](const testing::TestParamInfo<LevelEnd>& info) { return info.param.end; });

TEST_F(MonkeyTest, InputOffForOverHalfAMinuteIsAStuckGame)
{
    Begin({});
    ui::UICamera::DisableInput();
    EXPECT_EQ(StuckAfter(29), "");
    EXPECT_THAT(StuckAfter(2), HasSubstr("Input has been off for 30 s"));
    ui::UICamera::EnableInput();
    EXPECT_EQ(StuckAfter(40), "");
}

/// The buttons of the game screen stay enabled below the menu, but no tap reaches them.
TEST_F(MonkeyTest, APopupWithoutAWorkingButtonIsAStuckGameThoughButtonsBelowItAreEnabled)
{
    Begin({});
    OpenThePauseMenu();
    EXPECT_EQ(StuckAfter(40), "");

    for (const Weak<SceneObject>& button : FindActive("PauseMenuView/UIButton"))
        button->GetComponent<ui::UIButton>()->SetEnabled(false);
    ASSERT_FALSE(FindActive("GameView/UIButton").empty());
    EXPECT_THAT(StuckAfter(31), HasSubstr("Nothing on the screen has taken a tap for 30 s"));
}

/// A board that takes taps is a way on, even where no button can be reached; but not a board ready for a move that no
/// tap reaches, as when the area that takes its taps is off.
TEST_F(MonkeyTest, ABoardIsAWayOnWhileATapReachesIt)
{
    Begin({});
    for (const Weak<SceneObject>& button : FindActive("UIButton"))
        button->GetComponent<ui::UIButton>()->SetEnabled(false);
    EXPECT_EQ(StuckAfter(40), "");

    Screen()->InputArea()->Owner()->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Screen()->IsReadyForMove());
    EXPECT_THAT(StuckAfter(31), HasSubstr("Nothing on the screen has taken a tap for 30 s"));
}

/// A view that comes and goes while frames pass counts as seen, though no action of the monkey's found it open.
TEST_F(MonkeyTest, NotesEveryViewThatCameOnTheScreen)
{
    Begin({});
    monkey.Watch(1);
    OpenThePauseMenu();
    TapOn("PauseMenuView/Continue");
    monkey.Watch(2);
    ASSERT_TRUE(FindActive("PauseMenuView").empty());
    EXPECT_TRUE(monkey.ViewsSeen().contains("PauseMenuView"));
    EXPECT_TRUE(monkey.ViewsSeen().contains("GameView"));
    EXPECT_FALSE(monkey.ViewsSeen().contains("ShopView"));
}

/// The game names a special offer's view after the offer as it shows it. It still counts as the template that it came
/// from, of the two that the offers' views come from.
TEST_F(MonkeyTest, AViewNamedAnewCountsAsTheTemplateThatItCameFrom)
{
    Begin({});
    constexpr std::array<std::string_view, 2> templates{"SpecialOfferPricePositionToTheRightView",
                                                        "SpecialOfferPricePositionOnBuyButtonView"};
    for (const std::string_view name : templates)
    {
        Monkey watching{driver, 2};
        watching.Watch(0.1);
        const Weak<SceneObject> view =
            Instantiate(Resources::Require<SceneObject>(fmt::format("SpecialOffers/{}", name)));
        view->SetName("SpecialOfferView_magic_deal");
        const auto shown = ui::UIViewManager::Instance()->ShowViewInstance(view->GetComponent<ui::UIView>());
        watching.Watch(1);
        for (const std::string_view other : templates)
            EXPECT_EQ(watching.ViewsSeen().contains(std::string(other)), other == name) << other << " for " << name;
        shown->View()->Close(0);
        watching.Watch(1);
    }
}

/// Players who take up a survey mostly see it through, each answering as they please: the intro goes on, and each page
/// of the questionnaire has every statement answered before it goes on, to its end. Taps at random almost never do.
TEST_F(MonkeyTest, MostPlayersWhoTakeUpASurveySeeItThrough)
{
    using namespace liveops::surveys;
    Begin({});
    const auto surveys = foundation::ManagerRepository::Get<SurveyManager>();
    const std::vector<SurveyAnswerData> answers{{"Disagree"}, {"Neither agree nor disagree"}, {"Agree"}};
    SurveyGroupData group{"The levels", "How do you feel about these?", {}};
    for (const char* statement : {"The levels are fun to play.", "The levels are too hard.", "I like the boosters.",
                                  "I understand what each level asks of me.", "The cats are cute."})
        group.questions.push_back({statement, answers});
    const auto playUntilClosed = [](Monkey& player, const ui::UIViewState& shown) {
        for (int action = 0; action < 300 && !shown.HasClosed(); ++action)
            player.Play(1);
        return shown.ClosedWith(1);
    };
    constexpr int players = 8;
    int tookItUp = 0;
    int answeredAll = 0;
    for (std::uint64_t seed = 1; seed <= players; ++seed)
    {
        Monkey player{driver, seed};
        const auto intro = ui::UIViewManager::Instance()->ShowView<SurveyIntroView>();
        intro->View()->Initialize("Would you tell us what you think of Fizzmere?",
                                  {{"Sure!", "continue"}, {"Not now", "cancel"}}, surveys);
        if (!playUntilClosed(player, *intro))
            continue;
        ++tookItUp;
        const auto questionnaire = ui::UIViewManager::Instance()->ShowView<SurveyQuestionnaireView>();
        questionnaire->View()->Initialize({group, group}, surveys, surveys->Localizations());
        answeredAll += playUntilClosed(player, *questionnaire);
        ASSERT_TRUE(questionnaire->HasClosed()) << "seed " << seed;
    }
    EXPECT_GE(tookItUp, players / 2);
    EXPECT_GE(answeredAll, tookItUp / 2);
}

/// Closing the age check, by its button or the back key, declines the terms, and that quits the game: the restless
/// player never does it, and so in the end confirms them.
TEST_F(MonkeyTest, APlayerAskedToConfirmTheTermsNeverDeclinesThem)
{
    Begin({});
    int declines = 0;
    int confirmed = 0;
    constexpr int players = 6;
    for (std::uint64_t seed = 1; seed <= players; ++seed)
    {
        Monkey player{driver, seed};
        const auto shown = ui::UIViewManager::Instance()->ShowView<analytics::UserConsentView>(
            {Any(analytics::AgeInfoConfig{.isActive = true})});
        const Weak<analytics::UserConsentView> view = shown->View();
        view->Declined.Subscribe([&] { ++declines; });
        bool wasConfirmed = false;
        for (int action = 0; action < 400 && !shown->HasClosed(); ++action)
        {
            player.Play(1);
            wasConfirmed = wasConfirmed || (view && view->WasConfirmed());
        }
        ASSERT_TRUE(shown->HasClosed()) << "seed " << seed;
        confirmed += wasConfirmed;
    }
    EXPECT_EQ(declines, 0);
    EXPECT_FALSE(Engine::IsQuitRequested());
    EXPECT_GE(confirmed, players / 2);
}

/// The views left out of the count are views that the game ships, so that none is left out under a name that is gone.
/// The partner phone's gift and the development ads' views show with their settings, so they count.
TEST_F(MonkeyTest, LeavesOutOfItsCountOnlyShippedViewsThatNothingOpens)
{
    const std::map<std::string, Ref<SceneObject>> shipped = MonkeyViews::ShippedViews();
    ASSERT_GT(shipped.size(), 100U);
    for (const std::string_view name : MonkeyViews::viewsNoControlOpens)
        EXPECT_TRUE(shipped.contains(std::string(name))) << name;
    const std::set<std::string> counted = MonkeyViews::TheGamesViews(shipped);
    for (const std::string_view name : {"XperiaGiftView", "EditorInterstitialView", "EditorRewardedVideoView"})
    {
        ASSERT_TRUE(shipped.contains(std::string(name))) << name;
        EXPECT_TRUE(counted.contains(std::string(name))) << name;
    }
}

} // namespace
} // namespace fizzmere::drive
