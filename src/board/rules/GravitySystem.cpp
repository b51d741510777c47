/*
 * Lets elements fall one cell per step where there is room, and keeps board positions in line with
 * cells. GravitySystem changes only an element's cell. CellElementAlignerSystem watches for such
 * moves, lists the entities and copies the new positions in its own Update. Two shortcuts save
 * work: an element at rest remembers the revisions of the cells that decided it, and the whole
 * pass is skipped while the board is known to be at rest.
 */
#include "board/rules/GravitySystem.h"

#include "board/rules/DelayedActionSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

/// Neither the element's cell nor the one that blocked it has changed since it came to rest, so it still has no room.
bool IsStillAtRest(const CellElement& element, const Gravity::Rest& rest)
{
    return element.GetCell() == rest.cell && (!rest.cell || rest.cell->Revision() == rest.cellRevision) &&
           (!rest.below || rest.below->Revision() == rest.belowRevision);
}

} // namespace

// Most elements rest in most steps, so the look at their rest stays apart from the fall.
bool GravitySystem::ApplyGravity(Entity& entity)
{
    auto& element = entity.Get<CellElement>();
    auto& gravity = entity.Get<Gravity>();
    if (gravity.rest && IsStillAtRest(element, *gravity.rest))
        return false;
    return Fall(entity, element, gravity);
}

bool GravitySystem::Fall(Entity& entity, CellElement& element, Gravity& gravity)
{
    gravity.rest.reset();

    const Cell* origin = element.GetCell();
    const bool isWide = element.size.x > 1;
    const auto rest = [&](const Cell* below) {
        // A rest records just one cell below, but a wide element depends on several. It therefore
        // gets no record and is examined in each pass.
        if (!isWide)
            gravity.rest = {origin, origin ? origin->Revision() : 0, below, below ? below->Revision() : 0};
        return false;
    };
    if (!origin || element.size.x < 1)
        return rest(nullptr);

    const int layer = entity.Get<CellLayer>().Layer();
    const Cell* bottom = origin;
    // Each column needs room before anything moves. For a width of 2, the loop checks below the
    // origin, then below its right neighbour, and then ends as `bottom` becomes null.
    for (int column = 1; bottom; ++column)
    {
        const Cell* below = bottom->Downstream();
        if (!below)
            return rest(nullptr);
        if (below->CountElementsWithLayer(layer) > 0)
            return rest(below);
        bottom = column < element.size.x ? bottom->GetNeighborCell({1, 0}) : nullptr;
    }
    // One cell per call, so a drop of three cells takes three steps.
    element.SetCell(origin->Downstream());
    return true;
}

void GravitySystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Gravity, CellElement, CellLayer>();
}

void GravitySystem::EntityAdded(Entity&)
{
    isAtRest = false;
}

void GravitySystem::EntityRemoved(Entity&)
{
    isAtRest = false;
}

void GravitySystem::Update(float)
{
    const DelayedActionSystem* delays = delayedActionSystem.In(GetWorld());
    // A board held by a delayed action reports that it is falling, although nothing moves.
    anyFalling = delays && !delays->IsSimulationAllowed();
    if (anyFalling || (isAtRest && Entity::StandingChanges() == changesAtRest))
        return;
    for (const Ref<Entity>& entity : entities)
        anyFalling |= ApplyGravity(*entity);
    isAtRest = !anyFalling;
    // Read after the pass, so that changes made during it do not force another one.
    changesAtRest = Entity::StandingChanges();
}

CellElementAlignerSystem::~CellElementAlignerSystem()
{
    // The elements would otherwise go on notifying a system that no longer exists.
    for (const Ref<Entity>& entity : entities)
        if (auto* element = entity->GetComponent<CellElement>())
            element->RemoveCellWatcher(*this);
}

void CellElementAlignerSystem::AlignObject(Entity& entity)
{
    if (const Cell* cell = entity.Get<CellElement>().GetCell())
        entity.Get<BoardPosition>().position = cell->Position();
}

void CellElementAlignerSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, CellElement>();
}

void CellElementAlignerSystem::EntityAdded(Entity& entity)
{
    AlignObject(entity);
    entity.Get<CellElement>().AddCellWatcher(*this);
}

void CellElementAlignerSystem::EntityRemoved(Entity& entity)
{
    entity.Get<CellElement>().RemoveCellWatcher(*this);
    // Update reads the components of each listed entity, so one that has left must not stay on the
    // list.
    if (!moved.empty())
        std::erase(moved, &entity);
}

void CellElementAlignerSystem::ElementMoved(CellElement& element)
{
    Entity& entity = element.GetEntity();
    // Catches only repeated moves in a row. Any other repeat just aligns the entity twice, with
    // the same result.
    if (moved.empty() || moved.back().Get() != &entity)
        moved.emplace_back(&entity);
}

void CellElementAlignerSystem::Update(float)
{
    // Aligning may move nothing, so the list stays as it is while it is read.
    for (const Ref<Entity>& entity : moved)
        AlignObject(*entity);
    moved.clear();
}

void CellElementResetCellSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CellElement>();
}

void CellElementResetCellSystem::EntityRemoved(Entity& entity)
{
    // Systems that read the cell in their own EntityRemoved, such as CageSystem, must get their
    // turn before this one.
    entity.Get<CellElement>().SetCell(nullptr);
}

} // namespace fizzmere::board
