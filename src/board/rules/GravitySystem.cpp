#include "board/rules/GravitySystem.h"

#include "board/rules/DelayedActionSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"

namespace fizzmere::board {

bool GravitySystem::ApplyGravity(Entity& entity)
{
    auto& element = entity.Get<CellElement>();
    const Cell* origin = element.GetCell();
    if (!origin || element.size.x < 1)
        return false;

    const int layer = entity.Get<CellLayer>().layer;
    const Cell* bottom = origin;
    for (int column = 1; bottom; ++column)
    {
        const Cell* below = bottom->Downstream();
        if (!below || below->CountElementsWithLayer(layer) > 0)
            return false;
        bottom = column < element.size.x ? bottom->GetNeighborCell({1, 0}) : nullptr;
    }
    element.SetCell(origin->Downstream());
    return true;
}

void GravitySystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Gravity, CellElement, CellLayer>();
}

void GravitySystem::Update(float)
{
    const DelayedActionSystem* delays = delayedActionSystem.In(GetWorld());
    anyFalling = delays && !delays->IsSimulationAllowed();
    if (anyFalling)
        return;
    for (const Ref<Entity>& entity : entities)
        anyFalling |= ApplyGravity(*entity);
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

void CellElementAlignerSystem::Update(float)
{
    for (const Ref<Entity>& entity : entities)
        AlignObject(*entity);
}

void CellElementResetCellSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CellElement>();
}

void CellElementResetCellSystem::EntityRemoved(Entity& entity)
{
    entity.Get<CellElement>().SetCell(nullptr);
}

} // namespace fizzmere::board
