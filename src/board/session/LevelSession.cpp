/*
 * Holds the state of one visit to a level: its seed, moves, points and session state. Reset starts
 * each attempt, the game screen then reports moves, points and states, and End closes the visit.
 * Changes are written before their event is raised, so subscribers read the new values. A
 * LevelSessionStats object listens along and keeps the counters, which TrackedFigures combines
 * with the session's own numbers for analytics.
 */
#include "board/session/LevelSession.h"

#include "core/crypto/Guid.h"
#include "engine/time/Random.h"
#include "level/analytics/Analytics.h"
#include "level/data/Level.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

namespace fizzmere::board {

using player_state::BoosterMetaData;

namespace {

// The attempts at each level in this run of the game. A board's seed comes from its level and attempt alone, so the
// map's decorations and popups, which draw from the shared source, never change the boards that follow them.
std::uint64_t NextAttempt(const std::string& levelName)
{
    // Allocated once and never destroyed, so it stays usable while other statics are torn down at
    // exit.
    static auto& attempts = *new std::map<std::string, std::uint64_t>;
    // A missing name starts at 0, so the first attempt gets 0, the second 1, and so on.
    return attempts[levelName]++;
}

} // namespace

// The members level, experience and wasCompletedBefore are initialized in the order of their
// declaration, so level has to stay declared before the other two, which read it. Whether the
// level was completed is recorded now, because winning this session would change the answer.
LevelSession::LevelSession(level::LevelProxy levelToPlay, std::vector<level::SelectedBooster> boosters)
    : startingBoosters(std::move(boosters)),
      level(std::move(levelToPlay)),
      experience(level::ExperienceSettings::Instance()->GetAppropriateForLevel(level)),
      sessionId(Guid::NewGuid().ToString()),
      wasCompletedBefore(level.IsCompleted())
{
    stats = New<LevelSessionStats>(*this);
}

void LevelSession::Initialize()
{
    // Analytics is optional; without an instance the session plays on untracked.
    if (const auto analytics = level::Analytics::Instance())
        analytics->RegisterLevelSession(this);
}

void LevelSession::Reset(int seed)
{
    // The new id has to exist before analytics is told about the attempt, since it is passed
    // along.
    uniqueSessionId = Guid::NewGuid().ToString();
    if (const auto analytics = level::Analytics::Instance())
        analytics->UpdateMissioncontext(level, uniqueSessionId);

    // A seed from the caller wins over the level's own, and only if both are RandomSeed is one
    // derived. The attempt counter advances only in that last case.
    levelSeed = seed != level::Level::RandomSeed ? seed : LevelAsset()->seed;
    if (levelSeed == level::Level::RandomSeed)
    {
        const std::string name = level.LevelAssetName();
        // The remainder lies between 0 and 2147483646, so it fits an int and is never negative,
        // which keeps it apart from the -1 that asks for a random seed.
        levelSeed = static_cast<int>(Random::SeedOf("board/" + name, NextAttempt(name)) %
                                     static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
    }

    extraMovesAdded = 0;
    points = 0;
    movesLeft = GetStartingMovesAvailable();
    movesUsed = 0;
    // Has to follow the move counters, because the stats take a snapshot of them while resetting.
    stats->Reset();
}

void LevelSession::End()
{
    // The stats stop listening first, so a state change made by a subscriber of Ended no longer
    // alters them.
    stats->End();
    Ended.Raise(*this);
}

Ref<level::Level> LevelSession::LevelAsset() const
{
    return As<level::Level>(level.LevelAsset());
}

void LevelSession::SetState(SessionState newState)
{
    state = newState;
    // Points are raised before the event, so subscribers already see the final score and at least
    // one star.
    if (state == SessionState::Completed)
        EnsurePointsForReachedGoal();
    StateChanged.Raise(*this);
}

void LevelSession::EnsurePointsForReachedGoal()
{
    const std::vector<int> thresholds = level.StarThresholds();
    // With a first threshold of 1000, 300 points become 1000 and 1500 stay as they are.
    points = std::max(points, At(thresholds, 0));
}

bool LevelSession::FirstTimeCompleted() const
{
    // Uses the record from construction, so the answer holds even after the win has been saved as
    // progress.
    return !wasCompletedBefore && (state == SessionState::GoalReached || state == SessionState::Completed);
}

int LevelSession::GetStartingMovesAvailable() const
{
    const Ref<level::Level> asset = LevelAsset();
    // A movesHard of 0 means that the level has no count of its own for hard play. With 25 moves
    // and movesHard 20 a hard level starts with 20, with movesHard 0 it starts with 25.
    return IsHard() && asset->movesHard != 0 ? asset->movesHard : asset->moves;
}

void LevelSession::UseMove()
{
    // Moves left and used together always equal the starting moves plus the extra ones: 25 at the
    // start, 5 added and 10 used leave 20.
    --movesLeft;
    ++movesUsed;
    MovesChanged.Raise(*this);
}

void LevelSession::AddExtraMoves(int numExtra)
{
    movesLeft += numExtra;
    extraMovesAdded += numExtra;
    MovesChanged.Raise(*this);
}

void LevelSession::AddPoints(int value)
{
    // Adding nothing raises no event. Otherwise the event carries the amount added, not the new
    // total.
    if (value == 0)
        return;
    points += value;
    PointsAdded.Raise(value);
}

int LevelSession::TotalGoalAmount() const
{
    const Ref<level::Level> asset = LevelAsset();
    int total = 0;
    // The amount of a goal depends on the level's difficulty, so the total has to be asked for
    // this level and not for the asset alone.
    for (const level::Level::CollectGoal& goal : asset->collectGoals)
        total += goal.GetGoal(level.GetLevelDifficulty());
    return total;
}

std::vector<player_state::InventoryItem> LevelSession::GetAvailableIngameBoostersForThisLevel() const
{
    // Only main levels have an index that compares with unlock levels. Elsewhere the player's
    // farthest unlocked main level decides.
    const int levelIndex = Is<level::MainLevelDatabase>(level.LevelCollection())
                               ? level.Index()
                               : level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex();

    auto boosters = player_state::InventoryManager::Instance()->GetAllMetaDataOf<BoosterMetaData>();
    // The stable sort keeps the inventory's order among boosters that unlock at the same level.
    std::ranges::stable_sort(boosters, {},
                             [](const Ref<BoosterMetaData>& booster) { return booster->unlockAtLevelIndex; });

    std::vector<player_state::InventoryItem> available;
    for (const Ref<BoosterMetaData>& booster : boosters)
    {
        // A booster is available on its unlock level itself: one that unlocks at index 10 is
        // offered from index 10 on.
        if (!booster->preGame && levelIndex >= booster->unlockAtLevelIndex)
            available.emplace_back(booster->Id());
    }
    return available;
}

bool LevelSession::IsTutorial() const
{
    return LevelAsset()->tutorial.IsValid();
}

LevelSession::Figures LevelSession::TrackedFigures() const
{
    // A copy of the moment. Seconds are cut to whole ones, so 59.9 is reported as 59, and they run
    // only to the latest change of state.
    return {
        .freebiePaid = stats->freebiePaid,
        .freebieVideoWatched = stats->freebieVideosWatched,
        .continuesUsed = stats->normalContinuesBought,
        .freebieType = stats->freebieType,
        .pregameBoostersUsed = stats->pregameBoostersUsed,
        .ingameBoostersUsed = stats->ingameBoostersUsed,
        .levelPoints = points,
        .levelStars = StarsAchieved(),
        .levelSecondsPlayed = static_cast<int>(stats->GetSecondsPlayed()),
        .movesAddedByContinue = stats->movesAddedByContinue,
        .movesAddedByFreebie = stats->movesAddedByFreebie,
        .movesLeft = movesLeft,
        .movesUsed = movesUsed,
        .presentsCollected = stats->presentsCollected,
        .levelGoalPiecesCollected = stats->goalPiecesCollected,
    };
}

} // namespace fizzmere::board
