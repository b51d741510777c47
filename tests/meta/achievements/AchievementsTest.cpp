/*
 * Boots the game with made-up achievement assets, feeds game events to the achievements manager
 * and checks what it makes of them. A test writes its assets first and then calls Boot, which
 * fills the manager field and starts recording completed ids. From there Emit stands in for play,
 * and Find turns an id back into the asset that the manager's queries take. Two tests at the end
 * leave that path: one runs sessions on a real game screen to see which events they produce, the
 * other merges two saved states without a booted game.
 */
#include "board/ecs/EntityType.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "core/Error.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainProgressionManager.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/GameViewParameters.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/AchievementsManager.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::meta {
namespace {

using board::GameEventType;

// The kinds of event here are those that no shipped achievement counts.
struct Achievements : BootedGameTest
{
    /// Each achievement is written as "objective threshold type".
    static void Define(const std::string& id, int objective, int threshold, std::string_view type)
    {
        // Doubled braces are fmt's escape for literal ones, so the title key ends up as "Title
        // {0}" and keeps its own placeholder. Achievements written here share the tag "Test",
        // which the clearing test relies on.
        Resources::Override(fmt::format("Achievements/{}.asset", id),
                            fmt::format(R"({{"class": "AchievementAsset", "titleKey": "Title {{0}}", "objective": {},
                                "objectiveThreshold": {}, "thresholdType": "{}", "tag": "Test"}})",
                                        objective, threshold, type));
    }

    // Assets must be overridden before this call, as the tests do. The subscription is made after
    // booting, so completions holds only what finishes from then on, in order and with repeats
    // kept.
    void Boot()
    {
        // Only "Count" has a reward entry, so an achievement with another id shows what the
        // manager answers without one.
        OverrideConfiguration("AchievementsConfig", R"({"LevelRequiredForNotification": 7,
            "Rewards": [{"ID": "Count", "Rewards": [{"Type": "Coin", "Amount": 40}]}]})");
        BootGame();
        manager = foundation::ManagerRepository::Get<IAchievementsManager>();
        manager->OnAchievementCompleted.Subscribe(
            [this](const Ref<AchievementAsset>& done) { completions.push_back(done->Id()); });
    }

    Ref<AchievementAsset> Find(const std::string& id) const
    {
        for (const auto& achievement : manager->GetAllAchievements())
            if (achievement->Id() == id)
                return achievement;
        // Throwing here lets callers dereference the result at once, without a null check in every
        // expectation.
        throw Error("No achievement " + id);
    }

    // The defaults give an event that counts for one and carries no context; only the piece test
    // passes a context.
    static void Emit(GameEventType type, int value = 1, Any context = {})
    {
        board::GameEventManager::Instance()->Emit(type, std::move(context), value);
    }

    // Counts stack entries by view name, so two notices open together would give 2 and not just
    // "shown".
    static int NotificationsShown()
    {
        int shown = 0;
        for (const std::string& name : ui::UIViewManager::Instance()->GetViewNameStack())
            shown += name == "AchievementsNotificationView";
        return shown;
    }

    // Stays empty until Boot has run, so Find and the direct queries must come after it.
    Ref<IAchievementsManager> manager;
    std::vector<std::string> completions;
};

// Covers the four threshold types side by side, each listening to its own event type so that no
// event advances two of them.
TEST_F(Achievements, EachThresholdTypeAdvancesByItsRuleAndStopsOnceCompleted)
{
    Define("Count", GameEventType::LevelEnded, 3, "NumberOfEvents");
    Define("Sum", GameEventType::WatchedAdForReward, 1700, "ValueAccumulatedInEvents");
    Define("Best", GameEventType::GotFirstPlaceOnHighscore, 6, "ValueInSingleEvent");
    Define("Exact", GameEventType::DeveloperCheated, 5, "ValueInSingleEventExact");
    Boot();

    // Four events against a threshold of 3: the last one must neither push progress to 4 nor
    // complete it again.
    for (int use = 0; use < 4; ++use)
        Emit(GameEventType::LevelEnded);
    Emit(GameEventType::WatchedAdForReward, 500);
    // 500 + 1200 = 1700, which meets the threshold exactly, so reaching it is enough.
    Emit(GameEventType::WatchedAdForReward, 1200);
    Emit(GameEventType::GotFirstPlaceOnHighscore, 4);
    // Progress follows the latest event, not the highest: 4 and then 2 leaves 2.
    Emit(GameEventType::GotFirstPlaceOnHighscore, 2);
    Emit(GameEventType::DeveloperCheated, 3);

    const struct
    {
        std::string id;
        int progress;
        bool completed;
    } expected[] = {{"Count", 3, true}, {"Sum", 1700, true}, {"Best", 2, false}, {"Exact", 3, false}};
    for (const auto& each : expected)
    {
        EXPECT_EQ(manager->GetAchievementProgress(*Find(each.id)), each.progress) << each.id;
        EXPECT_EQ(manager->IsAchievementCompleted(*Find(each.id)), each.completed) << each.id;
    }
    // Comparing the whole list also proves that each of the two completed once, in the order of
    // the events.
    EXPECT_EQ(completions, (std::vector<std::string>{"Count", "Sum"}));
    // Completing does not claim, so both finished achievements still count as unclaimed.
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 2);
}

// Against a target of 5, a 3 is stored as progress, a 9 is dropped, and only a 5 completes.
TEST_F(Achievements, AnExactAchievementIgnoresValuesPastItsTarget)
{
    Define("Exact", GameEventType::DeveloperCheated, 5, "ValueInSingleEventExact");
    Boot();
    const auto log = New<RecordingLog>();
    const auto exact = Find("Exact");

    Emit(GameEventType::DeveloperCheated, 3);
    // 9 is over the target, so progress keeps the earlier 3 instead of taking the new value or
    // completing.
    Emit(GameEventType::DeveloperCheated, 9);
    EXPECT_EQ(manager->GetAchievementProgress(*exact), 3);
    EXPECT_FALSE(manager->IsAchievementCompleted(*exact));

    // Checked before the matching event, so the log line found at the end can only come from that
    // event.
    EXPECT_THAT(log->text, testing::Not(testing::HasSubstr("Achievement completed")));

    Emit(GameEventType::DeveloperCheated, 5);
    EXPECT_TRUE(manager->IsAchievementCompleted(*exact));
    EXPECT_EQ(completions, std::vector<std::string>{"Exact"});
    EXPECT_THAT(log->text, testing::HasSubstr("Achievement completed: Exact\n"));
}

TEST_F(Achievements, APieceAchievementCountsOnlyItsOwnPiece)
{
    // This asset class filters on a piece type besides the event type. The threshold of 5 equals
    // the number of events sent, so counting them all would show up as 5 instead of 2.
    Resources::Override("Achievements/Crates.asset",
                        R"({"class": "AchievementAssetPiece", "objective": 1, "objectiveThreshold": 5,
                            "thresholdType": "NumberOfEvents", "PieceType": {"id": "Crate"}})");
    Boot();
    Emit(GameEventType::PieceCleared, 1, Any(board::EntityType{"Crate"}));
    // The same piece with extra component data still counts, so the match is on the id and not on
    // the whole type.
    Emit(GameEventType::PieceCleared, 1, Any(board::EntityType{"Crate", R"({"Health": {"health": 2}})"}));
    Emit(GameEventType::PieceCleared, 1, Any(board::EntityType{"Cage"}));
    // An empty entity type and, after it, an event without any context must both be passed over
    // without an error.
    Emit(GameEventType::PieceCleared, 1, Any(board::EntityType{}));
    Emit(GameEventType::PieceCleared);
    EXPECT_EQ(manager->GetAchievementProgress(*Find("Crates")), 2);
}

// One event completes two achievements, yet their notices must queue up and not overlap.
TEST_F(Achievements, CompletionsAtOnceAreAnnouncedOneAfterTheOther)
{
    Define("A", GameEventType::LevelStarted, 1, "NumberOfEvents");
    Define("B", GameEventType::LevelStarted, 1, "NumberOfEvents");
    Boot();
    // Holds the number of notices on screen at the moment of each completion callback.
    std::vector<int> shownAtCompletion;
    manager->OnAchievementCompleted.Subscribe(
        [&](const Ref<AchievementAsset>&) { shownAtCompletion.push_back(NotificationsShown()); });

    // The first notice is up before anybody hears of the completion; the second waits for it.
    Emit(GameEventType::LevelStarted);
    EXPECT_EQ(shownAtCompletion, (std::vector<int>{1, 1}));
    Step(2);
    EXPECT_EQ(NotificationsShown(), 1);
    // Half a second before the first notice's time is up, it is still the only one.
    StepSeconds(AchievementsNotificationView::SecondsShown - 0.5f);
    EXPECT_EQ(NotificationsShown(), 1);
    // This crosses the end of the first notice by about a second. The count stays 1 because the
    // second has taken its place.
    StepSeconds(1.5f);
    EXPECT_EQ(NotificationsShown(), 1);
    // A full display time plus a second outlasts the second notice, and nothing follows it.
    StepSeconds(AchievementsNotificationView::SecondsShown + 1);
    EXPECT_EQ(NotificationsShown(), 0);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(Achievements, RewardsClaimsAndTagsFollowTheConfigurationAndTheSavedState)
{
    Define("Count", GameEventType::LevelEnded, 2, "NumberOfEvents");
    Define("Open", GameEventType::LevelEnded, 5, "NumberOfEvents");
    Boot();
    EXPECT_EQ(manager->GetLevelRequiredForNotification(), 7);
    EXPECT_EQ(manager->GetRewardForAchievement(*Find("Count")).rewards,
              (std::vector<player_state::ItemAmount>{{"Coin", 40}}));
    // Without a configured entry the manager answers with a reward that carries the achievement's
    // id and an empty list.
    const AchievementReward none = manager->GetRewardForAchievement(*Find("Open"));
    EXPECT_EQ(none.id, "Open");
    EXPECT_TRUE(none.rewards.empty());

    // Two events complete "Count" at 2 of 2 and bring "Open" to 2 of 5.
    Emit(GameEventType::LevelEnded);
    Emit(GameEventType::LevelEnded);
    // Both carry the tag, but clearing spares the completed one: "Count" keeps its 2 while "Open"
    // falls back to 0.
    manager->ClearProgressForAchievementsWithTag("Test");
    EXPECT_EQ(manager->GetAchievementProgress(*Find("Count")), 2);
    EXPECT_EQ(manager->GetAchievementProgress(*Find("Open")), 0);

    manager->ClaimAchievement(*Find("Count"));
    EXPECT_TRUE(manager->IsAchievementClaimed(*Find("Count")));
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 0);
}

/// Shows a main level on a game screen, as a level flow does, and hands back its session.
Ref<board::LevelSession> ShowOnAGameScreen(int levelIndex)
{
    // Closing what is open and letting it settle keeps an earlier game screen from listening along
    // with the new one.
    const auto& views = ui::UIViewManager::Instance();
    views->CloseAll();
    SettleViews();
    const auto session =
        New<board::LevelSession>(level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(levelIndex));
    // The session is initialized before the view receives it through its parameters.
    session->Initialize();
    const auto parameters = New<level::GameViewParameters>();
    parameters->session = session;
    parameters->slaveMode = true;
    views->ShowView<level::GameView>({parameters});
    SettleViews();
    return session;
}

TEST_F(Achievements, TheGameScreenCountsFailuresOfOneLevelInARowAndTheRunningPoints)
{
    Boot();
    // Pairs of level index and failures in a row, as the events report them.
    std::vector<std::pair<int, int>> failures;
    std::vector<int> points;
    // Subscribed before the first screen is shown, so the first failure is caught too.
    board::GameEventManager::Instance()->OnGameEvent.Subscribe([&](const board::GameEvent& event) {
        if (event.type == GameEventType::FailedLevelInRow)
            failures.emplace_back(event.context.Get<level::LevelProxy>().Index(), event.value);
        if (event.type == GameEventType::GotPoints)
            points.push_back(event.value);
    });
    using State = board::LevelSession::SessionState;

    auto session = ShowOnAGameScreen(4);
    for (int attempt = 0; attempt < 3; ++attempt)
        session->SetState(State::Failed);
    // Another level starts its own count, so its first failure reports 1 and not 4.
    session = ShowOnAGameScreen(5);
    // The events carry the running total and not the added amount: 500, then 500 + 700 = 1200.
    session->AddPoints(500);
    session->AddPoints(700);
    session->SetState(State::Failed);
    // Reaching the goal breaks the row, so the next failure of the same level reports 1 again.
    session->SetState(State::GoalReached);
    session->SetState(State::Failed);

    EXPECT_EQ(failures, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 1}}));
    EXPECT_EQ(points, (std::vector<int>{500, 1200}));
}

// Merges in one direction, from cloud into device: the larger number wins for "A" (4 against 2),
// and "B", known only to the cloud, is taken over.
TEST(AchievementsState, AMergeKeepsTheLargerProgressAndEveryClaim)
{
    AchievementsManager::PersistableState device;
    device.progressions["A"] = 4;
    AchievementsManager::PersistableState cloud;
    cloud.progressions["A"] = 2;
    cloud.progressions["B"] = 1;
    cloud.claimed["A"] = true;
    // A claim entry that is false carries no news, so the merge must not create a key for it.
    cloud.claimed["C"] = false;

    device.MergeFromOther(cloud, nullptr);
    EXPECT_EQ(device.progressions.at("A"), 4);
    EXPECT_EQ(device.progressions.at("B"), 1);
    EXPECT_TRUE(device.claimed.at("A"));
    EXPECT_FALSE(device.claimed.contains("C"));
}

} // namespace
} // namespace fizzmere::meta
