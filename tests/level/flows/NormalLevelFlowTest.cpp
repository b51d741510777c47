#include "level/flows/NormalLevelFlow.h"

#include "accounts/account/IAccount.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "board/rules/LevelSimulation.h"
#include "events/leaderboards/LeaderboardManager.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/FlowHelper.h"
#include "meta/story/StoryFlow.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/Process.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/TestExternalAccount.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/text/UILabel.h"

namespace fizzmere::level {
namespace {

using board::GameEventType;
using player_state::InventoryManager;

class NormalLevelFlowTest : public GameScreenTest
{
protected:
    void Begin(const LevelDesign& design)
    {
        BootWith(design);
        livesAtStart = Lives();
        // With true the flow goes straight to the board; with false it first shows the start
        // popup.
        Flow::Start(New<NormalLevelFlow>(MainLevel(0), true));
        WaitForFirstMove();
        // Subscribed once the screen exists, which is no earlier than the flow's first move.
        Screen()->PlayEnded.Subscribe([this] { ++playEndedCount; });
        session = Screen()->Session();
    }

    void RunOutOfMoves()
    {
        Begin({.moves = 1, .goal = 99});
        // Measured before the losing move, as the reference for later checks that the board is
        // back at its full size.
        fullScale = Screen()->BoardRoot()->LocalScale().x;
        player.TapCell(YellowGroup);
        WaitForView("OutOfMovesView");
    }

    static void Quit()
    {
        Tap("GameView/Pause");
        WaitForView("PauseMenuView");
        Tap("PauseMenuView/Quit");
    }

    static void WaitForEnd()
    {
        ASSERT_TRUE(StepUntil([] { return !Flow::Current(); }));
        // Two more seconds let whatever follows the flow on the map take place before the test
        // looks.
        StepSeconds(2);
    }

    Ref<board::LevelSession> session;
    int livesAtStart = 0;
    float fullScale = 0;
};

TEST_F(NormalLevelFlowTest, AWinIsStoredBeforeItsResultAsksAnything)
{
    Begin({});
    player.TapCell(YellowGroup);
    WaitForView("FizzmereLogoView");
    // The win has to be stored by the time the session is completed, while the result view is
    // still up.
    ASSERT_TRUE(StepUntil([&] { return session->State() == SessionState::Completed; }));
    EXPECT_EQ(MainLevel(0).Points(), session->Points());
    EXPECT_EQ(MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex(), 1);
    StepSeconds(6);
    // Waiting on the result does not end the level; the event comes only after its button is
    // tapped, and then once.
    EXPECT_EQ(CountEvents(GameEventType::LevelEnded), 0);

    Tap("GameViewResult/Buttons");
    WaitForEnd();
    // Leaving the result must not change the points that were stored before it.
    EXPECT_EQ(MainLevel(0).Points(), session->Points());
    EXPECT_EQ(CountEvents(GameEventType::LevelEnded), 1);
    EXPECT_EQ(Lives(), livesAtStart);

    // Alone on its leaderboard, the best is no first place.
    EXPECT_EQ(events::LeaderboardManager::Instance()->GetLocalScore(MainLevel(0).Index())->score, session->Points());
    EXPECT_EQ(CountEvents(GameEventType::GotFirstPlaceOnHighscore), 0);
}

/// Signed in with the stand-in backend, whose friends scored little on the first level.
class NormalLevelFlowOnline : public NormalLevelFlowTest
{
protected:
    void SignInAndPlay()
    {
        OverrideConfiguration("AccountTypes",
                              R"({"AccountTypeConfigurations": [{"AccountType": "test", "Enabled": true}]})");
        // The stand-in takes a registration of a type other than "google" only once it trusts the type.
        backend.TrustAccountType(provider->AccountType());
        BootWith({});
        Built<accounts::IExternalAccountRegistry>()->RegisterExternalAccount(provider);
        StepSeconds(3);
        const auto loggedIn = New<EnumeratorResult<bool>>();
        RunToEnd(Built<accounts::IAccount>()->DoLogin(provider->AccountType(), loggedIn));
        ASSERT_TRUE(loggedIn->value);
        const int leaderboard = MainLevel(0).Index();
        // The answer is queued before the update that asks for it. Doubled braces are literal ones
        // for fmt, and {0} puts the same leaderboard index in all three places.
        backend.AnswerNext("/game/v1/leaderboards/get", fmt::format(R"({{"returnCode": 0, "scores": {{"{0}": [
                               {{"score": 2, "userId": "friend-1", "leaderboard": {0}}},
                               {{"score": 1, "userId": "friend-2", "leaderboard": {0}}}]}}}})",
                                                                    leaderboard));
        // The friends' scores must be cached before play, so that the win has something to be
        // compared with.
        RunToEnd(events::LeaderboardManager::Instance()->UpdateCachedCloudScoresCr(leaderboard));
        board::GameEventManager::Instance()->OnGameEvent.Subscribe([this](const board::GameEvent& event) {
            if (event.type == GameEventType::GotFirstPlaceOnHighscore)
                firstPlaces.emplace_back(event.context.GetOr(-1), event.value);
        });

        Flow::Start(New<NormalLevelFlow>(MainLevel(0), true));
        WaitForFirstMove();
        session = Screen()->Session();
        player.TapCell(YellowGroup);
        ASSERT_TRUE(StepUntil([&] { return session->State() == SessionState::Completed; }));
    }

    StandInBackend backend;
    const Ref<TestExternalAccount> provider = New<TestExternalAccount>("test");
    /// The leaderboard and the value of each first place.
    std::vector<std::pair<int, int>> firstPlaces;
};

TEST_F(NormalLevelFlowOnline, AWinAboveEveryFriendIsAFirstPlaceOnTheLevelsLeaderboard)
{
    SignInAndPlay();
    const auto leaderboards = events::LeaderboardManager::Instance();
    EXPECT_EQ(leaderboards->GetPlacement(MainLevel(0).Index()), 1);
    // Two friends and the player's own new score.
    EXPECT_EQ(leaderboards->GetNumberOfScores(MainLevel(0).Index()), 3);
    EXPECT_THAT(firstPlaces, testing::ElementsAre(std::pair(MainLevel(0).Index(), 1)));
    // The score is sent after the win is stored, so the test has to wait before it looks at the
    // backend's calls.
    ASSERT_TRUE(StepUntil([&] { return leaderboards->GetLocalScore(MainLevel(0).Index())->submittedToCloud; }));
    EXPECT_EQ(backend.Calls("/game/v1/leaderboards/submit").at(0).body->GetMap("score")->GetInt("score"),
              session->Points());
}

TEST_F(NormalLevelFlowTest, AKillAsTheResultShowsKeepsTheWin)
{
    // This process ends as soon as the result's Next button is active, with the button untapped.
    // The boot below therefore sees only what was stored by that moment.
    RunInOwnProcess([this] {
        Begin({});
        player.TapCell(YellowGroup);
        ASSERT_TRUE(StepUntil([] { return !drive::FindActive("Stage/Buttons/Next").empty(); }));
    });
    BootWith({});
    EXPECT_TRUE(MainLevel(0).IsCompleted());
    EXPECT_EQ(MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex(), 1);
}

TEST_F(NormalLevelFlowTest, TheStartPopupNamesTheNextStarAndCanBeDeclined)
{
    BootWith({});
    const std::vector<int> thresholds = MainLevel(0).StarThresholds();
    // A result exactly at the first threshold earns the first star, so the popup has to name the
    // second one.
    MainLevel(0).SaveSessionAccomplishment(thresholds[0]);
    Flow::Start(New<NormalLevelFlow>(MainLevel(0), false));
    WaitForView("LevelStartView");
    EXPECT_EQ(drive::FindActive("LevelStartView/NextGoal").at(0)->GetComponent<ui::UILabel>()->Text(),
              "Next Star: " + std::to_string(thresholds[1]));

    PressBack();
    WaitForEnd();
    EXPECT_FALSE(Screen());
}

TEST_F(NormalLevelFlowTest, ANewBoosterIsIntroducedAndGoesIntoItsLevelForFree)
{
    BootWith({});
    const int index = board::FZBoosterMetaData::Of("BoosterRocket")->unlockAtLevelIndex;
    // Wins the levels up to the one before the unlock, which makes the booster's level the
    // farthest one open.
    MainProgressionManager::Instance()->Developer_CompleteLevels(index - 1, 1, false);
    const auto start = New<EnumeratorResult<LevelStartResult>>();
    // Runs only the start popup, outside any flow. The fiber writes the player's choice into start
    // when it finishes, so start is read after that.
    const auto fiber = New<Fiber>(FlowHelper::WaitForLevelStartView(MainLevel(index), start));
    WaitForView("TutorialStepView");
    Tap("LevelStartView/Rocket");
    WaitForView("LevelStartView");
    Step();
    SaveScreenshot("level-start");

    Tap("LevelStartView/Play");
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_TRUE(start->value.wantToPlay);
    EXPECT_EQ(start->value.selectedBoosters, (std::vector<SelectedBooster>{{"BoosterRocket", true}}));
}

TEST_F(NormalLevelFlowTest, AContinueGivesFiveMovesAndTheBoardBack)
{
    RunOutOfMoves();
    // One coin short: the later purchase takes 100 down to 30, so the price is 70.
    InventoryManager::Instance()->SetAmount("Coin", 69, {});
    Tap("OutOfMovesView/Buy");
    StepSeconds(3);
    // The failed purchase opens the shop and leaves the session as it was. Closing the shop
    // returns to the same offer.
    EXPECT_EQ(session->State(), SessionState::NoMoreMoves);

    Tap("ShopView/Close");
    WaitForView("OutOfMovesView");
    InventoryManager::Instance()->SetAmount("Coin", 100, {});
    Tap("OutOfMovesView/Buy");
    ASSERT_TRUE(StepUntil([] { return Screen()->IsReadyForMove(); }));
    // The level's single move is spent, so the five that remain are exactly those bought.
    EXPECT_EQ(session->MovesLeft(), 5);
    EXPECT_EQ(InventoryManager::Instance()->Coins(), 30);
    EXPECT_NEAR(Screen()->BoardRoot()->LocalScale().x, fullScale, 1e-3);

    player.Play(drive::LevelPlayer::Skill::Bad);
    // One move before the purchase and five after it; buying does not reset the count of moves
    // used.
    EXPECT_EQ(session->MovesUsed(), 6);
}

TEST_F(NormalLevelFlowTest, GivingUpCostsALifeAndARetryStartsAfresh)
{
    RunOutOfMoves();
    Tap("OutOfMovesView/GiveUp");
    WaitForView("LevelFailedView");
    EXPECT_EQ(session->State(), SessionState::Failed);
    // The life is already gone when the failed popup shows, not only once it is closed.
    EXPECT_EQ(Lives(), livesAtStart - 1);

    Tap("LevelFailedView/Retry");
    WaitForView("LevelStartView");
    Tap("LevelStartView/Play");
    // Waits for the second start event, because the first attempt has already raised one.
    ASSERT_TRUE(StepUntil([&] { return CountEvents(GameEventType::LevelStarted) == 2; }));
    WaitForFirstMove();
    // The session kept since Begin is also the one of the retry, started again with the level's
    // one move.
    EXPECT_EQ(session->MovesLeft(), 1);
    EXPECT_NEAR(Screen()->BoardRoot()->LocalScale().x, fullScale, 1e-3);

    Quit();
    WaitForEnd();
    EXPECT_EQ(Lives(), livesAtStart - 1) << "quitting before the first move is free";
    // The single end belongs to the lost attempt; quitting the unplayed retry adds none.
    EXPECT_EQ(CountEvents(GameEventType::LevelEnded), 1);
}

TEST_F(NormalLevelFlowTest, ALostLevelAtTheFrontIsOfferedAgainOnTheMap)
{
    RunOutOfMoves();
    Tap("OutOfMovesView/GiveUp");
    WaitForView("LevelFailedView");
    PressBack();
    WaitForEnd();

    // The first level is told as a story, so the map opens that again.
    ASSERT_TRUE(StepUntil([] { return Is<meta::StoryFlow>(Flow::Current()); }));
    // The loss must not move progress, so the first level is still the farthest one unlocked.
    EXPECT_EQ(MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex(), 0);
}

TEST_F(NormalLevelFlowTest, QuittingWhileTheWinningMoveFallsEndsPlayOnce)
{
    Begin({});
    player.TapCell(YellowGroup);
    // The quit has to come while the pieces are still moving, before the win is settled.
    ASSERT_TRUE(StepUntil([] { return Screen()->Simulation()->IsRunning(); }));
    Quit();
    WaitForEnd();

    EXPECT_EQ(session->State(), SessionState::Abandoned);
    // Both the winning move and the quit could end play, and the quit must win with just one
    // notice sent.
    EXPECT_EQ(playEndedCount, 1);
    // A move has been made, so this quit costs a life, unlike one before the first move.
    EXPECT_EQ(Lives(), livesAtStart - 1);
    EXPECT_FALSE(MainLevel(0).IsCompleted());
}

} // namespace
} // namespace fizzmere::level
