/*
 * Lets spreadables grow by one piece at the end of a turn in which none was hit. Hits set anyHit
 * through OnHitted, and Update reads and clears it once TurnWatcher reports the end of the turn.
 * Spread then picks one suitable neighbouring piece at random and replaces it with a new
 * spreadable. Each update also sets the matching goal to the number of spreadables present.
 */
#include "board/rules/SpreadableSystem.h"

#include "board/rules/RandomSystem.h"
#include "board/rules/components/Blockers.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Identifiable.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

Entity* FindTargetEntityFromCell(const Entity& spreadable, const Cell& cell)
{
    for (const Ref<CellElement>& element : cell.Elements())
    {
        Entity& piece = element->GetEntity();
        // A piece whose Matchable is present but disabled counts as caged and is spared; one
        // without a Matchable is not.
        const bool isCaged = piece.Has<Matchable>() && !piece.IsComponentEnabled<Matchable>();
        if (HasPieceId(piece, spreadable.Get<Spreadable>().targetType.id) &&
            IsOnLayer(piece, spreadable.Get<CellLayer>().Layer()) && piece.Has<BoardPosition>() && !isCaged)
            return &piece;
    }
    return nullptr;
}

CollectGoal* FindGoal(const World& world, std::string_view pieceId)
{
    for (const Ref<Entity>& entity : world.Entities())
    {
        if (entity->Has<CollectGoal>() && HasPieceId(*entity, pieceId))
            return &entity->Get<CollectGoal>();
    }
    return nullptr;
}

} // namespace

SpreadableSystem::SpreadableSystem(SpawnFunction createPiece, TurnIndexFunction turnIndex)
    : createPiece(std::move(createPiece)), turns(std::move(turnIndex))
{}

void SpreadableSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CellElement, BoardPosition, Spreadable, Hittable, Identifiable, CellLayer>();
}

void SpreadableSystem::Initialize(World& world)
{
    randomSystem = world.GetSystem<RandomSystem>();
}

void SpreadableSystem::Update(float)
{
    UpdateGoal();
    // The flag is cleared only when the turn has ended, because the exchange is not reached
    // before. A hit made while pieces still fall is thus kept until then.
    if (turns.DidTurnEnd(GetWorld()) && !std::exchange(anyHit, false))
        Spread();
}

void SpreadableSystem::WorldCleared()
{
    hasSearchedForCollectGoal = false;
    spreadableCollectGoal = nullptr;
    anyHit = false;
    turns.Forget();
}

void SpreadableSystem::UpdateGoal()
{
    // The id comes from the first spreadable, so the search waits for one. It runs once even if it
    // finds no goal, which spares a walk through the world in every step.
    if (!hasSearchedForCollectGoal && !entities.empty())
    {
        hasSearchedForCollectGoal = true;
        spreadableCollectGoal = FindGoal(GetWorld(), SpreadableId());
    }
    if (spreadableCollectGoal)
    {
        // With 6 spreadables present the goal stands at 0 of 6, and it reaches 0 of 0 when the
        // last one is gone.
        spreadableCollectGoal->SetAmount(0);
        spreadableCollectGoal->SetGoal(static_cast<int>(entities.size()));
    }
}

const std::string& SpreadableSystem::SpreadableId() const
{
    // Requires at least one spreadable.
    return entities.front()->Get<Identifiable>().id;
}

std::vector<Entity*> SpreadableSystem::FindTargets() const
{
    std::vector<Entity*> targets;
    for (const Ref<Entity>& spreadable : entities)
    {
        const Cell* cell = spreadable->Get<CellElement>().GetCell();
        if (!cell)
            continue;
        for (const Entity* neighbor : cell->Neighbors())
        {
            Entity* target = FindTargetEntityFromCell(*spreadable, neighbor->Get<Cell>());
            // A piece that touches two spreadables is listed once, so it is no likelier to be
            // picked than the others.
            if (target && std::ranges::count(targets, target) == 0)
                targets.push_back(target);
        }
    }
    return targets;
}

void SpreadableSystem::Spread()
{
    const std::vector<Entity*> targets = FindTargets();
    // Pick needs a list that is not empty, and no sample is taken when there is nowhere to grow. A
    // target also proves that a spreadable exists, as SpreadableId requires.
    if (targets.empty())
        return;

    Entity& victim = *randomSystem->Pick(targets);
    const Ref<Entity> grown = createPiece(SpreadableId(), victim.Get<BoardPosition>().position, 0);
    // Without a new piece the victim stays where it is.
    if (!grown)
        return;
    // The cell is read from the victim while it still stands there, so the removal comes last.
    grown->Get<CellElement>().SetCell(victim.Get<CellElement>().GetCell());
    victim.Remove();
}

} // namespace fizzmere::board
