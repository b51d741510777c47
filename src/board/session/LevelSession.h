#pragma once

#include "board/session/LevelSessionStats.h"
#include "core/object/Event.h"
#include "level/data/ExperienceSettings.h"
#include "level/data/LevelEvents.h"

namespace fizzmere::level {
class Level;
}

namespace fizzmere::board {

/// One visit to a level, over all its retries. It decides nothing about winning: the game screen tells it its state.
class LevelSession : public level::ILevelSessionTrackingProvider
{
public:
    enum class SessionState
    {
        Playing,

        /// The win sequence runs.
        GoalReached,
        Completed,

        /// A continue may still be bought.
        NoMoreMoves,
        BombsTimedOut,
        NoPossibleMoves,
        Failed,
        Abandoned,
    };

    Event<int> PointsAdded;

    /// At every SetState, even with the state that it already had.
    Event<LevelSession&> StateChanged;
    Event<LevelSession&> MovesChanged;
    Event<LevelSession&> Ended;
    Event<> InGameBoosterUsed;

    explicit LevelSession(level::LevelProxy level, std::vector<level::SelectedBooster> startingBoosters = {});

    /// Lets analytics follow the session.
    void Initialize();

    /// Prepares an attempt, and raises no event. With -1 the seed is the level's own or, if it has none, a new one.
    void Reset(int levelSeed = -1);
    void End();

    const level::LevelProxy& Level() const override { return level; }

    /// Null when the entry is no playable level.
    Ref<level::Level> LevelAsset() const;
    const level::ExperienceSettings::Entry& Experience() const { return experience; }
    int LevelSeed() const { return levelSeed; }
    LevelSessionStats& Stats() const { return *stats; }

    /// The first stays through retries; the second is new for each.
    const std::string& SessionId() const override { return sessionId; }
    const std::string& UniqueSessionId() const { return uniqueSessionId; }

    SessionState State() const { return state; }

    /// Completing a level raises its points to those of one star.
    void SetState(SessionState newState);
    bool FirstTimeCompleted() const;

    int MovesLeft() const { return movesLeft; }
    int MovesUsed() const { return movesUsed; }
    int ExtraMovesAdded() const { return extraMovesAdded; }
    int GetStartingMovesAvailable() const;
    void UseMove();
    void AddExtraMoves(int numExtra);

    int Points() const { return points; }
    int StarsAchieved() const { return level.NumberOfStarsFromPoints(points); }
    void AddPoints(int value);

    int TotalGoalAmount() const override;
    int GetGoalPiecesRemaining() const { return TotalGoalAmount() - stats->goalPiecesCollected; }
    void InvokeCollectGoalPiece() { ++stats->goalPiecesCollected; }

    /// In the order in which they unlock.
    std::vector<player_state::InventoryItem> GetAvailableIngameBoostersForThisLevel() const;
    void InGameBoosterWasUsed() { InGameBoosterUsed.Raise(); }

    std::string LevelType() const override { return "Collect"; }
    bool IsHard() const override { return level.IsHard(); }
    bool IsTutorial() const override;
    Figures TrackedFigures() const override;

    /// The HUD empties the list when it starts them.
    std::vector<level::SelectedBooster> startingBoosters;

private:
    /// A completed level shows at least one star, with no PointsAdded for the difference.
    void EnsurePointsForReachedGoal();

    level::LevelProxy level;
    Ref<LevelSessionStats> stats;
    level::ExperienceSettings::Entry experience;
    std::string sessionId;
    std::string uniqueSessionId;
    bool wasCompletedBefore;
    SessionState state = SessionState::Playing;
    int levelSeed = 0;
    int movesLeft = 0;
    int movesUsed = 0;
    int extraMovesAdded = 0;
    int points = 0;
};

} // namespace fizzmere::board
