/*
 * Checks what the level analytics hub reports as an attempt goes through its states. Tests drive a
 * LevelSession directly with SetState and compare two outputs: the recorder sees the game's own
 * events, while the external listener gets a smaller set meant for outside. Both hang on services
 * shared by the whole booted game, so counts run from the moment the fixture attached them. Ending
 * a session cuts it off from the reports, and the hub's contexts last until they are removed or
 * invalidated.
 */
#include "level/analytics/Analytics.h"

#include "analytics/external/ExternalAnalytics.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "engine/time/Clock.h"
#include "events/tournament/TournamentManager.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/NormalLevelFlow.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"

namespace fizzmere::level {
namespace {

using SessionState = board::LevelSession::SessionState;

struct ExternalEvents : analytics::IExternalAnalyticsListener
{
    // Appends in order of arrival and keeps repeats, so tests can compare the complete sequence
    // and not just which names occurred.
    void Track(const std::string& eventName, const Any& value) override { tracked.emplace_back(eventName, value); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, value] : tracked)
            names.push_back(name);
        return names;
    }

    std::vector<std::pair<std::string, Any>> tracked;
};

class AnalyticsTest : public BootedGameTest
{
protected:
    // The boot comes first because both attachments need services it builds. The recorder is an
    // optional for that reason: it cannot be made with the other members, which are initialized
    // before this body runs.
    AnalyticsTest()
    {
        BootGame();
        recorded.emplace(*Built<analytics::IAnalytics>());
        Built<analytics::IExternalAnalytics>()->RegisterListener(external);
    }

    static Ref<Analytics> Hub() { return Analytics::Instance(); }
    static LevelProxy MainLevel(int index)
    {
        return MainProgressionManager::Instance()->GetDatabase()->GetLevel(index);
    }

    // Prepares an attempt without a flow or any view. The index counts from zero, so 4 gives the
    // level named Level05. The new session is not playing yet; the caller moves it on with
    // SetState.
    static Ref<board::LevelSession> StartSession(int levelIndex)
    {
        const auto session = New<board::LevelSession>(MainLevel(levelIndex));
        session->Initialize();
        session->Reset();
        return session;
    }

    static void WaitForView(std::string_view name)
    {
        const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
        // Being on top is not enough: input pressed during an animation or while input is disabled
        // could be lost. A timeout fails the test but returns only from this helper, so the caller
        // carries on.
        ASSERT_TRUE(StepUntil([&] {
            const Weak<ui::UIView> top = views->GetTopLayerView();
            return top && top->Name() == name && !views->AnyViewsAnimating() && !ui::UICamera::InputDisabled();
        }));
    }

    int Count(std::string_view name) const { return static_cast<int>(std::ranges::count(recorded->Names(), name)); }

    std::optional<RecordingAnalytics> recorded;
    Ref<ExternalEvents> external = New<ExternalEvents>();
};

TEST_F(AnalyticsTest, SubContextsStackUpAndComeOffOneAtATime)
{
    // The stack is Level, Level, Pregame. Removing Level takes off one of the two although Pregame
    // lies on top, and removing Shop, which was never added, changes nothing.
    Hub()->AddSubContext("Level");
    Hub()->AddSubContext("Level");
    Hub()->AddSubContext("Pregame");
    Hub()->RemoveSubContext("Level");
    Hub()->RemoveSubContext("Shop");
    EXPECT_EQ(Hub()->GetSubContextStackAsString(), "Level:Pregame");
    Hub()->RemoveSubContext("Level");
    Hub()->RemoveSubContext("Pregame");
    EXPECT_EQ(Hub()->GetSubContextStackAsString(), "");
}

TEST_F(AnalyticsTest, TheMissionDescribesTheLevelUntilItIsInvalidated)
{
    const auto session = StartSession(4);
    // Held by reference, so the checks after the invalidation read the hub's current state and not
    // a copy.
    const MissionContext& mission = Hub()->Missioncontext();
    EXPECT_TRUE(mission.isValid);
    EXPECT_EQ(mission.levelId, 5);
    EXPECT_EQ(mission.gateId, 0);
    EXPECT_EQ(mission.missionName, "Level05");
    EXPECT_EQ(mission.missionType, "normal");
    EXPECT_EQ(mission.levelContext, "main");
    EXPECT_EQ(mission.sessionId, session->UniqueSessionId());

    Hub()->InvalidateMissionContext();
    EXPECT_FALSE(mission.isValid);
    EXPECT_EQ(mission.levelId, -1);
    EXPECT_EQ(mission.missionType, "Invalid");
    EXPECT_EQ(mission.levelContext, "Invalid");
    // Invalidating resets only some fields: the name and the collection keep the last level's
    // values, so isValid has to be looked at before they are used.
    EXPECT_EQ(mission.missionName, "Level05");
    EXPECT_EQ(mission.levelCollection, "main");
}

TEST_F(AnalyticsTest, AContinueStartsTheLevelAgainAndTheEndStopsTheReports)
{
    const auto session = StartSession(0);
    // Going from NoMoreMoves back to Playing is the continue. Each entry into Playing reports a
    // start, giving two, while running out of moves is not a failure by itself; only the final
    // Failed is counted.
    for (const SessionState state :
         {SessionState::Playing, SessionState::NoMoreMoves, SessionState::Playing, SessionState::Failed})
        session->SetState(state);
    EXPECT_EQ(Count("levelStarted"), 2);
    EXPECT_EQ(Count("levelFailed"), 1);
    // The external side hears of both starts but not of the failure.
    EXPECT_EQ(external->Names(), (std::vector<std::string>{"mission_started", "mission_started"}));

    // After End the session can still change state, but the hub no longer listens to it.
    session->End();
    session->SetState(SessionState::Abandoned);
    EXPECT_EQ(Count("levelAbandoned"), 0);
}

TEST_F(AnalyticsTest, WhatTheAttemptGainsOrSpendsIsReportedAsPartOfIt)
{
    const auto inventory = Built<player_state::IInventoryService>();
    const auto lastItemsSession = [this](std::string_view name) { return recorded->Last(name).Get("LevelSessionId"); };
    inventory->Add("BoosterBomb", 2, "Gift");
    // No attempt is running, so the event is still reported but belongs to no session.
    EXPECT_TRUE(lastItemsSession("itemsReceived").IsNone());

    const auto session = StartSession(0);
    session->SetState(SessionState::Playing);
    inventory->Consume("BoosterBomb", 1, "Level");
    EXPECT_EQ(lastItemsSession("itemsUsed"), Any(session->SessionId()));
    EXPECT_EQ(lastItemsSession("itemsUsed"), recorded->Last("levelStarted").Get("LevelSessionId"));

    // A second attempt of its own, once the first has ended.
    session->End();
    inventory->Consume("BoosterBomb", 1, "Level");
    EXPECT_TRUE(lastItemsSession("itemsUsed").IsNone());
    const auto next = StartSession(1);
    inventory->Add("BoosterBomb", 1, "Gift");
    // This session was never set to Playing, yet items already count towards it: the link begins
    // when the session is set up, not with the first move.
    EXPECT_EQ(lastItemsSession("itemsReceived"), Any(next->SessionId()));
    EXPECT_NE(next->SessionId(), session->SessionId());
    next->End();
}

TEST_F(AnalyticsTest, BeforeTheLevelLoggerIsSetTheRelayStillHearsOfEachAttempt)
{
    // The hub outlives this test's session, so the logger is kept and put back at the end.
    const Ref<LevelEventLogger> logger = Hub()->GetLevelEventLogger();
    Hub()->SetLevelEventLogger(nullptr);
    const auto session = StartSession(0);
    session->SetState(SessionState::Playing);
    session->SetState(SessionState::Completed);
    EXPECT_EQ(Count("levelStarted"), 0);
    EXPECT_EQ(Count("levelCompleted"), 0);
    // The external events do not pass through the level logger, so both arrive although the
    // recorder saw neither a start nor a completion.
    EXPECT_EQ(external->Names(), (std::vector<std::string>{"mission_started", "level_completed"}));
    Hub()->SetLevelEventLogger(logger);
}

TEST_F(AnalyticsTest, OnlyProgressOnTheMainMapCountsAsACompletedLevel)
{
    const auto first = StartSession(0);
    first->AddPoints(3000);
    first->SetState(SessionState::Completed);
    ASSERT_EQ(external->tracked.size(), 1u);
    EXPECT_EQ(external->tracked[0].first, "level_completed");
    // The value sent is the level's human number, 1 for index 0.
    EXPECT_EQ(external->tracked[0].second.Get<int>(), 1);
    first->End();
    // Saving the result is what makes the level an old one. When it is completed again the game's
    // own count rises to 2, but the external listener gets nothing new, as the player has not
    // progressed.
    MainProgressionManager::Instance()->SaveLevelAccomplishments(MainLevel(0), 3000);

    const auto again = StartSession(0);
    again->SetState(SessionState::Completed);
    EXPECT_EQ(Count("levelCompleted"), 2);
    EXPECT_EQ(external->tracked.size(), 1u);
}

TEST_F(AnalyticsTest, ATournamentsEndIsReportedWithThePlacement)
{
    // A different event with the same number goes first; the total of one recorded event at the
    // end of this block shows that it was not taken for a tournament's end.
    board::GameEventManager::Instance()->Emit(board::GameEventType::FreebieUsed, {}, 3);
    board::GameEventManager::Instance()->Emit(board::GameEventType::TournamentEnded, {}, 3);
    ASSERT_EQ(Count("tournamentCompleted"), 1);
    EXPECT_EQ(recorded->Last("tournamentCompleted").Get("tournamentPlacement").Get<int>(), 3);
    // With no tournament state yet, bucket and rank fall back to -1 and None, while the placement
    // comes from the event itself.
    EXPECT_EQ(recorded->Last("tournamentCompleted").Get("tournamentBucket").Get<int>(), -1);
    EXPECT_EQ(recorded->Last("tournamentCompleted").Get("tournamentRank").Get<std::string>(), "None");
    EXPECT_EQ(recorded->events.size(), 1u);

    // The tournament's own values come from its state as the backend left it.
    events::TournamentManager::Instance()->Cloud().UpdateTournamentState(
        {}, std::nullopt, 42, 20000042, 0, 0, Clock::UtcNow(),
        events::TournamentCloudManager::PresentResult::Presented);
    board::GameEventManager::Instance()->Emit(board::GameEventType::TournamentEnded, {}, 2);
    const analytics::LoggedEvent& ended = recorded->Last("tournamentCompleted");
    EXPECT_EQ(ended.Get("tournamentBucket").Get<int>(), 20000042);
    EXPECT_EQ(ended.Get("tournamentPeriod").Get<int>(), 42);
    EXPECT_EQ(ended.Get("tournamentRank").Get<std::string>(), "Silver");
}

TEST_F(AnalyticsTest, ALevelFlowHoldsItsContextsUntilItEnds)
{
    // Sets another context first, so that finding "main" later proves the flow replaced it.
    Hub()->SetMasterContext(MasterContext::Gate);
    Flow::Start(New<NormalLevelFlow>(MainLevel(0), false));
    WaitForView("LevelStartView");
    EXPECT_EQ(Hub()->GetMasterContext().value, "main");
    EXPECT_EQ(Hub()->GetSubContextStackAsString(), "Level:Pregame");
    EXPECT_TRUE(Hub()->Missioncontext().isValid);
    // The mission already describes the level in the start view, but there is no session id before
    // an attempt has begun.
    EXPECT_FALSE(Hub()->Missioncontext().sessionId);

    PressBack();
    // The flow ends some steps after the button press, and its contexts are only gone once it has.
    ASSERT_TRUE(StepUntil([] { return !Flow::Current(); }));
    EXPECT_EQ(Hub()->GetSubContextStackAsString(), "");
    EXPECT_FALSE(Hub()->Missioncontext().isValid);
}

} // namespace
} // namespace fizzmere::level
