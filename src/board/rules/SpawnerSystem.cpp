/*
 * Fills empty spawner cells and decides which cells become spawners. In each pass SpawnerSystem
 * draws a type for every empty spawner cell, with the limits per turn, the goals and the board
 * maximum as a filter on the draw, and puts the new piece into the cell. Counts of pieces on the
 * board are shared by all spawners of a pass and discarded at the start of the next.
 * TopCellSpawnerSystem queues cells as they join and, in its next update, adds a Spawner and a
 * CellLayer to those that nothing feeds, which are components SpawnerSystem asks for.
 */
#include "board/rules/SpawnerSystem.h"

#include "board/rules/DelayedActionSystem.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Teleport.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

bool IsCounted(const Entity& entity, std::string_view id, std::optional<ColorType> color)
{
    // Without a colour, pieces of every colour count.
    return entity.Has<CellElement>() && HasPieceId(entity, id) && (!color || ColorOf(entity) == color);
}

} // namespace

int SpawnerSystem::CountInPass(const std::string& id, std::optional<ColorType> color)
{
    auto found =
        std::ranges::find_if(countsInPass, [&](const Count& known) { return known.id == id && known.color == color; });
    // Starts at zero with nothing seen, so the loop below goes through the whole world the first
    // time.
    if (found == countsInPass.end())
        found = countsInPass.insert(found, {.id = id, .color = color});
    const EntityList& all = GetWorld().Entities();
    // Resumes where the last call stopped. If 40 entities were seen and 2 pieces have spawned
    // since, just those 2 are looked at.
    for (; found->seen < all.size(); ++found->seen)
        found->count += IsCounted(*all[found->seen], id, color);
    return found->count;
}

void SpawnerSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Spawner, Cell, CellLayer, BoardPosition>();
}

void SpawnerSystem::Initialize(World& world)
{
    random = world.GetSystem<RandomSystem>();
    goalSystem = world.CreateSystem<GoalSystem>();
}

void SpawnerSystem::Update(float)
{
    // A step that is held back leaves anySpawing as the last pass set it.
    const DelayedActionSystem* delays = delayedActionSystem.In(GetWorld());
    if (delays && !delays->IsSimulationAllowed())
        return;
    anySpawing = false;
    // The counts rest on indices into the world's entity list, which hold only while nothing is
    // removed, so they must not outlive the pass.
    countsInPass.clear();
    for (const Ref<Entity>& spawnerCell : entities)
        TrySpawn(*spawnerCell);
}

// After a spawn, the first step with a full cell lowers didSpawnLastFrame and keeps the row; a
// second full step sets the row to 0. If the cell is empty again in between, the row goes on.
void SpawnerSystem::TrySpawn(Entity& spawnerCell)
{
    auto& spawner = spawnerCell.Get<Spawner>();
    auto& cell = spawnerCell.Get<Cell>();
    if (cell.isDuplicate)
        return;

    // A row of spawns survives one step in which the cell is full.
    if (cell.CountElementsWithLayer(spawnerCell.Get<CellLayer>().Layer()) == 0)
        Spawn(spawner, cell);
    else if (!std::exchange(spawner.didSpawnLastFrame, false))
        spawner.spawnedInARow = 0;
}

void SpawnerSystem::Spawn(Spawner& spawner, Cell& cell)
{
    // The sample is taken for each empty cell even if the limits then rule out every type, so
    // limits do not shift the number of draws made here.
    const Spawner::SpawnType* drawn =
        spawner.GetSpawnType(random->Value(), [this](const Spawner::SpawnType& type) { return IsWithinLimits(type); });
    if (!drawn)
        return;

    // Asked after the draw, so a custom id replaces the result but not the sample.
    const std::optional<std::string> customId = customSpawnFunction ? customSpawnFunction() : std::nullopt;
    const Ref<Entity> piece =
        createPiece(customId.value_or(drawn->type.id), cell.Position(), spawner.spawnedInARow + 1);
    // Nothing has been counted yet, so a failed creation uses up no limit and the cell is tried
    // again in the next pass.
    if (!piece)
        return;
    // Counts the drawn id even when a custom id took its place, and IsWithinLimits looks it up by
    // the same id.
    ++typeCounters[drawn->type.id];
    ++spawner.spawnedInARow;
    if (!piece->Has<CellElement>())
        return;

    piece->Get<CellElement>().SetCell(&cell);
    if (drawn->deserializedEntity)
        piece->Clone(*drawn->deserializedEntity);
    spawner.didSpawnLastFrame = true;
    anySpawing = true;
}

// A maximum below 1 means no limit. With maxPerTurn 3, the fourth piece of the turn is refused.
// The board count comes last because it may have to walk the world.
bool SpawnerSystem::IsWithinLimits(const Spawner::SpawnType& spawn)
{
    if (spawn.maxPerTurn > 0)
    {
        const auto counter = typeCounters.find(spawn.type.id);
        if (counter != typeCounters.end() && counter->second >= spawn.maxPerTurn)
            return false;
    }
    if (IsStoppedByGoal(spawn))
        return false;
    return spawn.boardMax < 1 || CountInPass(spawn.type.id, spawn.color) < spawn.boardMax;
}

// The first goal that matches decides, and later ones are not asked. With 5 left to collect,
// StopWhenEnoughOnBoard still spawns at 4 on the board and stops at 5.
bool SpawnerSystem::IsStoppedByGoal(const Spawner::SpawnType& spawn)
{
    if (spawn.behaviour == Spawner::SpawnBehaviour::Always)
        return false;
    for (const Ref<Entity>& entity : goalSystem->Entities())
    {
        const auto& goal = entity->Get<CollectGoal>();
        if (!goal.Match(spawn.type.id, spawn.color))
            continue;
        return goal.IsComplete() || (spawn.behaviour == Spawner::SpawnBehaviour::StopWhenEnoughOnBoard &&
                                     CountInPass(spawn.type.id, spawn.color) >= goal.AmountLeft());
    }
    return false;
}

TopCellSpawnerSystem::TopCellSpawnerSystem() : defaultSpawn(New<Spawner>()) {}

void TopCellSpawnerSystem::AddSpawnType(Spawner::SpawnType type, std::vector<Point> disabledLocations)
{
    // The two lists run in parallel: AddSpawner reads both with one index, so they must grow and
    // be cleared together.
    defaultSpawn->spawnTypes.push_back(std::move(type));
    disabledSpawnLocations.push_back(std::move(disabledLocations));
}

void TopCellSpawnerSystem::ClearSpawnTypes()
{
    defaultSpawn->spawnTypes.clear();
    disabledSpawnLocations.clear();
}

void TopCellSpawnerSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Cell, BoardPosition>();
}

void TopCellSpawnerSystem::Initialize(World& world)
{
    teleportLocationSystem = world.CreateSystem<TeleportLocationSystem>();
}

// Only queues the cell; whether it gets a spawner is decided in Update.
void TopCellSpawnerSystem::EntityAdded(Entity& entity)
{
    objectsToAddSpawnersTo.emplace_back(&entity);
}

void TopCellSpawnerSystem::EntityRemoved(Entity& entity)
{
    // A cell that leaves before the next update must not be given a spawner.
    std::erase(objectsToAddSpawnersTo, &entity);
}

void TopCellSpawnerSystem::Update(float)
{
    for (const Ref<Entity>& entity : objectsToAddSpawnersTo)
    {
        auto& cell = entity->Get<Cell>();
        if (!cell.isDuplicate && !cell.GetGravityNeighbor(true) && !IsPointATeleportTarget(cell.Position()))
            AddSpawner(cell);
    }
    // Each cell is judged once after it joins, so spawn types added later do not reach it.
    objectsToAddSpawnersTo.clear();
}

bool TopCellSpawnerSystem::IsPointATeleportTarget(Point point) const
{
    return std::ranges::any_of(teleportLocationSystem->Entities(),
                               [point](const Ref<Entity>& entry) { return entry->Get<Teleport>().Target() == point; });
}

// Copies the types that are not disabled at this cell. If all are disabled, the cell still gets a
// spawner, with an empty list.
void TopCellSpawnerSystem::AddSpawner(Cell& cell) const
{
    auto& spawner = cell.GetEntity().AddComponent<Spawner>();
    for (std::size_t i = 0; i < defaultSpawn->spawnTypes.size(); ++i)
    {
        if (std::ranges::count(disabledSpawnLocations[i], cell.Position()) == 0)
            spawner.spawnTypes.push_back(defaultSpawn->spawnTypes[i]);
    }
    // SpawnerSystem takes only cells with a CellLayer, and checks that layer to see whether the
    // cell is empty.
    cell.GetEntity().AddComponent<CellLayer>().SetLayer(CellLayer::Pieces);
}

} // namespace fizzmere::board
