#pragma once

#include "board/ecs/World.h"
#include "board/rules/ParsedElementData.h"
#include "board/rules/Point.h"
#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "level/data/LevelDifficulty.h"

#include <functional>
#include <string>

namespace fizzmere::board_view {
class CameraSystem;
}

namespace fizzmere::level {
class Level;
}

namespace fizzmere::board {

class ClickSystem;
class CollectSlotAssignSystem;
class DelayedActionSystem;
class EntityPrefabDatabase;
class GravitySystem;
class PieceFactory;
class ScoreSystem;
class ShuffleSystem;
class SpawnerSystem;

/// The board of one game screen: a world with every rule in its place, which loads levels, takes taps and is stepped.
/// The same level, seed, taps and step times always give the same game.
class LevelSimulation : public Object
{
public:
    /// A tap used a move; with its cell.
    Event<Point> ClickResultedInAnAttack;
    Event<> IsRunningChanged;

    /// A piece was counted that its goal still needed.
    Event<> CollectGoalCollected;

    /// Call once. In editor mode nothing falls, spawns, shuffles or spreads.
    void Initialize(Ref<EntityPrefabDatabase> database, bool editorMode);

    /// Replaces the board. Throws for a malformed level, and leaves the board empty then.
    /// A maximum group size of 1 or more limits what groups can merge into.
    void LoadLevel(const level::Level& level, level::LevelDifficulty difficulty, int seed, int maxMatchGroupSize);

    void Step(float dt);
    void Destroy();

    World& GetWorld() const { return *world; }
    ScoreSystem& Scoring() const { return *scoreSystem; }

    /// Whether anything was still moving or pending after the latest step.
    bool IsRunning() const { return isRunning; }
    bool IsGoalComplete() const;
    bool NoPossibleMatches() const;

    /// The moves made so far, over all levels that were loaded.
    int TurnCounter() const { return turnCounter; }
    void SetTurnCounter(int value) { turnCounter = value; }

    // Taps are ignored while the board is running.
    void Hit(Point cell);
    void Hit(Vector3 worldPosition);

    Point LocationFromWorldPosition(Vector3 worldPosition) const;
    Vector3 WorldPositionFromLocation(Point cell) const;

    /// Null for an id without a template. The piece is in no cell yet.
    Ref<Entity> CreatePiece(const std::string& id, Point cell);
    PieceFactory& Pieces() const { return *pieces; }

    /// The bonus of a won level: turns a plain piece into a rocket for each move left, then fires all power pieces.
    /// `announce` is told at once where each rocket will appear, and how long after the start delay.
    void SpawnAftermathPieces(int movesLeft, float spawnDuration, float startDelay,
                              const std::function<void(Vector3 worldPosition, float delay)>& announce);

private:
    void CreateRules(bool editorMode);
    void CreateViews(const Ref<EntityPrefabDatabase>& database, bool editorMode);
    void OnAttackActivated(Matchable& tapped);
    bool IsAnythingUnderWay() const;
    Vector3 DrawnPositionOf(const Entity& piece) const;
    void ReplaceByRocket(Entity& piece);
    void FireAllPowerPieces();

    Ref<World> world = New<World>();
    ParsedElementData parsedData;
    Ref<PieceFactory> pieces;
    Ref<ClickSystem> clickSystem;
    Ref<CollectSlotAssignSystem> goalCompleteSystem;
    Ref<DelayedActionSystem> delayedActionSystem;
    Ref<GravitySystem> gravitySystem;
    Ref<ScoreSystem> scoreSystem;
    Ref<ShuffleSystem> shuffleSystem;
    Ref<SpawnerSystem> spawnerSystem;
    Ref<board_view::CameraSystem> cameraSystem;
    int turnCounter = 0;
    bool isRunning = false;
};

} // namespace fizzmere::board
