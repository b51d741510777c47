/*
 * Disables matching, falling and hitting for the pieces that share a cell with a cage, and enables
 * them again once the cage leaves. A cage locks its cell as it joins and again in the next Update,
 * while freeing waits for Update, which handles new cages before vacated cells.
 */
#include "board/rules/CageSystem.h"

#include "board/rules/components/Cell.h"
#include "board/rules/components/Colorable.h"

namespace fizzmere::board {

namespace {

void SetFree(Entity& piece, bool isFree)
{
    for (const int index :
         {ComponentHelper::Id<Matchable>, ComponentHelper::Id<Gravity>, ComponentHelper::Id<Hittable>})
    {
        if (piece.GetComponent(index))
            piece.SetComponentEnabled(index, isFree);
    }
}

void Lock(const CellElement& cage)
{
    if (!cage.GetCell())
        return;

    // The first coloured piece in the cell's order decides. A cage that already has a Colorable
    // keeps its colour, so the second Lock changes nothing there.
    std::optional<ColorType> color;
    for (const Ref<CellElement>& element : cage.GetCell()->Elements())
    {
        if (element == &cage)
            continue;
        SetFree(element->GetEntity(), false);
        if (!color)
            color = ColorOf(element->GetEntity());
    }
    if (color && !cage.GetEntity().Has<Colorable>())
        cage.GetEntity().AddComponent<Colorable>().SetColor(*color);
}

} // namespace

void CageSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CellElement, Cage>();
}

void CageSystem::EntityAdded(Entity& entity)
{
    Lock(*cellsAdded.emplace_back(&entity.Get<CellElement>()));
}

void CageSystem::EntityRemoved(Entity& entity)
{
    // The cell is noted now because the cage may no longer point to it by the next Update.
    if (Cell* cell = entity.Get<CellElement>().GetCell())
        cellsRemoved.emplace_back(cell);
}

void CageSystem::Update(float)
{
    // Once more, for a piece that came into the cell since the cage joined.
    for (const Ref<CellElement>& cage : cellsAdded)
        Lock(*cage);
    cellsAdded.clear();

    for (const Ref<Cell>& cell : cellsRemoved)
    {
        for (const Ref<CellElement>& element : cell->Elements())
            SetFree(element->GetEntity(), true);
    }
    cellsRemoved.clear();
}

} // namespace fizzmere::board
