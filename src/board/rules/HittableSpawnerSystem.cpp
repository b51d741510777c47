/*
 * Makes a dispenser create its piece, by one of two paths. A member without Health answers each
 * hit: the board is held until the hit lands, then the piece is created and, if wanted, thrown
 * into a random cell that may be overtaken. A member with Health answers its Damaged event instead
 * and creates the piece at once, at its own position.
 */
#include "board/rules/HittableSpawnerSystem.h"

#include "board/ecs/World.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board_view/systems/Renderable.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

// The order of the tests matters: mega elements always refuse, and after them one without a layer
// always agrees. For a base-layer piece with the wafer's id to overtake, a wafer or an element
// without an id gives way, while one with another id blocks the cell.
bool CanBeOvertaken(const CellElement& element, int layer, std::string_view idToOvertake)
{
    const Entity& entity = element.GetEntity();
    if (element.IsMega())
        return false;
    if (!entity.Has<CellLayer>())
        return true;
    if (entity.Has<PieceCreator>())
        return false;
    if (layer <= CellLayer::Pieces)
        return !entity.Has<Identifiable>() || HasPieceId(entity, idToOvertake);
    return entity.Has<Health>() && entity.Get<CellLayer>().Layer() <= CellLayer::Pieces;
}

} // namespace

bool HittableSpawnerSystem::CanCellBeOvertaken(const Cell& cell, int layer, std::string_view idToOvertake)
{
    // One refusing element rules out the cell; an empty cell qualifies.
    return std::ranges::all_of(cell.Elements(), [&](const Ref<CellElement>& element) {
        return CanBeOvertaken(*element, layer, idToOvertake);
    });
}

std::vector<Cell*> HittableSpawnerSystem::GetCandidateTargetCells(int layer, std::string_view idToOvertake) const
{
    std::vector<Cell*> candidates;
    for (const Ref<Entity>& entity : GetWorld().Entities())
    {
        Cell* cell = entity->GetComponent<Cell>();
        if (cell && !cell->isDuplicate && CanCellBeOvertaken(*cell, layer, idToOvertake))
            candidates.push_back(cell);
    }
    return candidates;
}

void HittableSpawnerSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Hittable, HittableSpawner, BoardPosition>();
}

void HittableSpawnerSystem::Initialize(World& world)
{
    randomSystem = world.GetSystem<RandomSystem>();
}

void HittableSpawnerSystem::EntityAdded(Entity& entity)
{
    // A member listens to one event or the other, never both, so a hit that also costs health
    // makes one piece, not two.
    if (auto* health = entity.GetComponent<Health>())
        health->Damaged.Subscribe(this, &HittableSpawnerSystem::HealthOnDamaged);
    else
        HitSystem::EntityAdded(entity);
}

void HittableSpawnerSystem::EntityRemoved(Entity& entity)
{
    if (auto* health = entity.GetComponent<Health>())
        health->Damaged.Unsubscribe(this, &HittableSpawnerSystem::HealthOnDamaged);
    HitSystem::EntityRemoved(entity);
}

void HittableSpawnerSystem::OnHitted(Entity& entity, const Hittable::HitInfo& hit)
{
    // The position is read when the action runs, so a dispenser that has moved since the hit
    // spawns from where it is by then.
    const Ref spawner = &entity.Get<HittableSpawner>();
    const Ref place = &entity.Get<BoardPosition>();
    DelayedAction::HoldBoard(GetWorld(), hit.time, [this, spawner, place] { Spawn(*spawner, place->position); });
}

void HittableSpawnerSystem::HealthOnDamaged(Health& health, bool)
{
    const Entity& entity = health.GetEntity();
    createPiece(entity.Get<HittableSpawner>().pieceToSpawn.id, entity.Get<BoardPosition>().position, 1);
}

void HittableSpawnerSystem::Spawn(const HittableSpawner& spawner, Point position)
{
    const Ref<Entity> piece = createPiece(spawner.pieceToSpawn.id, position, 1);
    if (!piece)
        return;
    // A piece that finds no cell is taken away again, and listeners of EntitySpawned hear only of
    // those that stay.
    if (spawner.placeRandom && !TryPlaceAtRandom(*piece))
        piece->Remove();
    else
        spawner.EntitySpawned.Raise(*piece);
}

bool HittableSpawnerSystem::TryPlaceAtRandom(Entity& piece)
{
    if (!piece.Has<CellElement>() || !piece.Has<CellLayer>() || !piece.Has<BoardPosition>())
        return false;
    const int layer = piece.Get<CellLayer>().Layer();
    const std::vector<Cell*> candidates = GetCandidateTargetCells(layer, PieceId::Wafer);
    // Tested before the pick, which needs at least one candidate; no random number is drawn for a
    // full board.
    if (candidates.empty())
        return false;

    Cell& cell = *randomSystem->Pick(candidates);
    // Only what shares the piece's layer makes room. Elements on other layers stay in the cell
    // with it.
    for (const Ref<CellElement>& element : cell.Elements())
    {
        if (IsOnLayer(element->GetEntity(), layer))
            element->GetEntity().Remove();
    }
    piece.Get<CellElement>().SetCell(&cell);
    // The piece was created at the dispenser, so its logical place and its drawn one both have to
    // follow it to the new cell.
    piece.Get<BoardPosition>().position = cell.Position();
    if (auto* transform = piece.GetComponent<board_view::Transform2d>())
        transform->PlaceAt(cell.Position());
    return true;
}

} // namespace fizzmere::board
