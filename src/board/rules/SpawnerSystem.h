#pragma once

#include "board/ecs/World.h"
#include "board/rules/components/Spawner.h"

#include <map>
#include <optional>
#include <string>

namespace fizzmere::board {

class DelayedActionSystem;
class RandomSystem;

/// Puts a new piece into every spawner's cell that is empty, within the limits of the spawn types.
class SpawnerSystem : public System
{
public:
    explicit SpawnerSystem(SpawnFunction createPiece) : createPiece(std::move(createPiece)) {}

    /// When set, asked at every spawn for an id to make in place of the drawn one.
    std::function<std::optional<std::string>()> customSpawnFunction;

    bool AnySpawing() const { return anySpawing; }

    /// Starts a new turn for the limits per turn.
    void ResetTypeCounters() { typeCounters.clear(); }

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void Update(float dt) override;
    void WorldCleared() override { ResetTypeCounters(); }

private:
    using GoalSystem = EntityCollector<CollectGoal, Identifiable>;

    void TrySpawn(Entity& spawnerCell);
    void Spawn(Spawner& spawner, Cell& cell);
    bool IsWithinLimits(const Spawner::SpawnType& spawn);
    bool IsStoppedByGoal(const Spawner::SpawnType& spawn);

    /// The cell elements of the world with this id and, if given, this colour. A pass only ever adds entities to the
    /// world, so each count is made once in it, and then takes in only the pieces made since.
    int CountInPass(const std::string& id, std::optional<ColorType> color);

    struct Count
    {
        std::string id;
        std::optional<ColorType> color;
        int count = 0;
        /// How many of the world's entities it has looked at.
        std::size_t seen = 0;
    };

    SpawnFunction createPiece;
    Ref<RandomSystem> random;
    Ref<GoalSystem> goalSystem;
    LazySystem<DelayedActionSystem> delayedActionSystem;
    std::map<std::string, int> typeCounters;
    std::vector<Count> countsInPass;
    bool anySpawing = false;
};

/// Gives the level's spawner to every cell that nothing can fall into.
class TopCellSpawnerSystem : public System
{
public:
    TopCellSpawnerSystem();

    /// The level's spawn types. They must be set before the step in which the cells join.
    const Spawner& DefaultSpawn() const { return *defaultSpawn; }
    void AddSpawnType(Spawner::SpawnType type, std::vector<Point> disabledLocations);
    void ClearSpawnTypes();

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    using TeleportLocationSystem = EntityCollector<BoardPosition, Teleport>;

    bool IsPointATeleportTarget(Point point) const;
    void AddSpawner(Cell& cell) const;

    EntityList objectsToAddSpawnersTo;
    Ref<Spawner> defaultSpawn;

    /// One list for each of the default spawn's types.
    std::vector<std::vector<Point>> disabledSpawnLocations;
    Ref<TeleportLocationSystem> teleportLocationSystem;
};

} // namespace fizzmere::board
