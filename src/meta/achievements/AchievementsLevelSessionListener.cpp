/*
 * Listens to one level's session and simulation and emits matching game events, which
 * AchievementsManager then counts. Initialize makes all subscriptions and also prepares a pooled
 * notice for the achievements still open. Wins and failures arrive through the session's state
 * changes. The run of failures is kept in the device's preferences as a level hash and a count, so
 * it outlasts this listener.
 */
#include "meta/achievements/AchievementsLevelSessionListener.h"

#include "board/ecs/Entity.h"
#include "board/rules/HealthSystems.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/Identifiable.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "meta/achievements/IAchievementsManager.h"
#include "meta/daily_quests/DailyQuestLevelDatabase.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using board::GameEventType;
using board::LevelSession;
using runtime::VelmoraPlayerPrefs;
using SessionState = LevelSession::SessionState;

namespace {

// Does nothing when there is no event manager. The default value of 1 suits events that are merely
// counted.
void Emit(GameEventType type, Any context = {}, int value = 1)
{
    if (const auto gameEvents = board::GameEventManager::Instance())
        gameEvents->Emit(type, std::move(context), value);
}

/// Stands for the level in the device's preferences, and stays the same from run to run.
int LevelHash(const level::LevelProxy& level)
{
    // This is 32-bit FNV-1a, written out because std::hash need not give the same result in
    // another run. The unsigned multiplication wraps by design.
    std::uint32_t hash = 2166136261u;
    for (const char c : level.ToString())
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Clearing the top bit keeps the result from being negative, so no level can equal the -1 that
    // stands for no failed level.
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

/// Those that the level may complete, whose names its notice would show.
std::vector<Ref<AchievementAsset>> OpenAchievements()
{
    // Stays empty when no achievements manager has been published, so a level can also start
    // without one.
    std::vector<Ref<AchievementAsset>> open;
    if (!foundation::ManagerRepository::Has<IAchievementsManager>())
        return open;
    const auto achievements = foundation::ManagerRepository::Get<IAchievementsManager>();
    for (const Ref<AchievementAsset>& achievement : achievements->GetAllAchievements())
        if (!achievements->IsAchievementCompleted(*achievement))
            open.push_back(achievement);
    return open;
}

} // namespace

void AchievementsLevelSessionListener::Initialize(Ref<LevelSession> levelSession,
                                                  Ref<board::LevelSimulation> levelSimulation)
{
    // Both are held weakly, so the listener does not keep a finished level alive. The handlers
    // that use them test them first.
    session = levelSession;
    simulation = levelSimulation;

    // The signal comes for starting and stopping alike; only the stop means that the board is
    // ready.
    levelSimulation->IsRunningChanged.Subscribe(this, [this] {
        if (simulation && !simulation->IsRunning())
            Emit(GameEventType::BoardReadyForNextMove);
    });
    // The id passed on here is what AchievementAssetPiece compares with its own piece. Entities
    // without an Identifiable are not counted.
    levelSimulation->GetWorld().GetSystem<board::KillSystem>()->EntityKilled.Subscribe(this, [](board::Entity& entity) {
        if (const auto* identity = entity.GetComponent<board::Identifiable>())
            Emit(GameEventType::PieceCleared, Any(board::EntityType{identity->id}));
    });
    levelSession->StateChanged.Subscribe(this, &AchievementsLevelSessionListener::OnSessionStateChanged);
    // The value is the session's total, not the gain. Gains of 100 and then 50 emit 100 and 150,
    // which fits a threshold on a single event; adding the values up would give 250.
    levelSession->PointsAdded.Subscribe(this, [this](int) {
        if (session)
            Emit(GameEventType::GotPoints, {}, session->Points());
    });
    // Level 31 is the first to qualify. The number is tested once here, so the handler need only
    // look at the state.
    if (levelSession->Level().HumanNumber() > 30)
        levelSession->StateChanged.Subscribe(this, &AchievementsLevelSessionListener::OnGoalReachedAfterLevel30);

    // The level starts behind a fill; an achievement in play would otherwise draw its notice's text then.
    if (const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance())
        if (const auto notice =
                As<AchievementsNotificationView>(views->Pools().Waiting(TypeOf<AchievementsNotificationView>())))
        {
            ui::UIViewLayer::PrepareAhead(*notice);
            notice->DrawTextAhead(OpenAchievements());
        }
}

void AchievementsLevelSessionListener::OnSessionStateChanged(LevelSession& levelSession)
{
    const level::LevelProxy& level = levelSession.Level();
    switch (levelSession.State())
    {
    case SessionState::Failed:
    {
        const int hash = LevelHash(level);
        // Another level than the last failed one starts a new run. Failing A twice gives 1 and 2,
        // then failing B gives 1, and failing A again gives 1 once more.
        if (VelmoraPlayerPrefs::GetInt(PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, -1) != hash)
        {
            VelmoraPlayerPrefs::SetInt(PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, hash);
            VelmoraPlayerPrefs::SetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, 0);
        }
        const int fails = VelmoraPlayerPrefs::GetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, 0) + 1;
        VelmoraPlayerPrefs::SetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, fails);
        // The value is the length of the run, so a single-event threshold of 3 is met by the third
        // failure in a row.
        Emit(GameEventType::FailedLevelInRow, Any(level), fails);
        break;
    }
    case SessionState::GoalReached:
        if (As<level::MainLevelDatabase>(level.LevelCollection()))
        {
            // Replays skip the first-time event but still report the star total. The level's
            // number is the value, so a threshold can ask for reaching a certain level.
            if (levelSession.FirstTimeCompleted())
                Emit(GameEventType::MainLevelCompletedFirstTime, Any(level), level.HumanNumber());
            Emit(GameEventType::TotalStarsEarned, {}, level::MainProgressionManager::Instance()->GetTotalEarnedStars());
        }
        else if (As<DailyQuestLevelDatabase>(level.LevelCollection()))
            Emit(GameEventType::DailyQuestLevelCompleted, {}, 1);
        // A win in any level ends the run, not just a win in the level that was failed.
        ResetFailureCount();
        break;
    default: break;
    }
}

// The value is the number of moves left when the goal is reached; failed levels emit nothing here.
void AchievementsLevelSessionListener::OnGoalReachedAfterLevel30(LevelSession& levelSession)
{
    if (levelSession.State() == SessionState::GoalReached)
        Emit(GameEventType::MovesLeftAfterLevel30, {}, levelSession.MovesLeft());
}

void AchievementsLevelSessionListener::ResetFailureCount()
{
    VelmoraPlayerPrefs::SetInt(PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, -1);
    VelmoraPlayerPrefs::SetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, 0);
}

} // namespace fizzmere::meta
