/*
 * Looks in every step for a resting board without a move and then deals the coloured pieces out
 * again among the cells they stand in. TryShuffle first puts the pieces in random order, then
 * searches for two touching cells and two pieces of one colour. When both are found, Deal puts
 * that pair into those cells and spreads the rest at random. Otherwise no piece moves and the step
 * ends with noPossibleMatches set.
 */
#include "board/rules/ShuffleSystem.h"

#include "board/rules/DelayedActionSystem.h"
#include "board/rules/GravitySystem.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/SpawnerSystem.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/Matchable.h"

#include <algorithm>
#include <array>

namespace fizzmere::board {

namespace {

bool AnyGroupAbove(const EntityList& pieces, int size)
{
    return std::ranges::any_of(pieces,
                               [size](const Ref<Entity>& piece) { return piece->Get<Matchable>().GroupSize() > size; });
}

} // namespace

// An ordinary piece needs a partner, so its group must be at least 2. A power piece counts as a
// move with a group of 1.
bool ShuffleSystem::AnyPossibleMatches() const
{
    return AnyGroupAbove(entities, 1) || AnyGroupAbove(powers->Entities(), 0);
}

void ShuffleSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Matchable, Colorable, CellElement>();
}

void ShuffleSystem::Initialize(World& world)
{
    gravitySystem = world.GetSystem<GravitySystem>();
    spawnerSystem = world.GetSystem<SpawnerSystem>();
    random = world.GetSystem<RandomSystem>();
    powers = world.CreateSystem<PowerPieces>();
}

void ShuffleSystem::Update(float)
{
    // Cleared first, so the flag speaks for this step alone; a busy or empty board leaves it
    // false.
    noPossibleMatches = false;
    if (!entities.empty() && !IsBoardBusy() && !AnyPossibleMatches())
        noPossibleMatches = !TryShuffle();
}

// A world without a DelayedActionSystem counts as having nothing pending.
bool ShuffleSystem::IsBoardBusy()
{
    const DelayedActionSystem* delays = delayedActionSystem.In(GetWorld());
    return (delays && delays->AnyPending()) || gravitySystem->AnyFalling() || spawnerSystem->AnySpawing();
}

bool ShuffleSystem::TryShuffle()
{
    // The new order stays, and so decides later shuffles too.
    random->ShuffleList(entities);
    // Both searches run before the first event, so listeners never hear of a shuffle that does not
    // happen. The draws are spent even then: 10 pieces take 9 samples in every step that fails.
    const std::optional<CellPair> cells = FindTouchingCells();
    const std::optional<PiecePair> pair = FindPiecesOfOneColor();
    if (!cells || !pair)
        return false;

    ShuffleStarted.Raise(entities);
    Deal(*pair, *cells);
    ShuffleComplete.Raise(entities);
    return true;
}

// Takes the first match in the order just shuffled, so chance decides where the pair will lie.
std::optional<ShuffleSystem::CellPair> ShuffleSystem::FindTouchingCells() const
{
    for (const Ref<Entity>& piece : entities)
    {
        Cell* cell = piece->Get<CellElement>().GetCell();
        if (!cell)
            continue;
        for (const Entity* neighbor : cell->Neighbors())
        {
            for (const Ref<CellElement>& element : neighbor->Get<Cell>().Elements())
            {
                const Entity& other = element->GetEntity();
                const bool isShuffled = other.IsComponentEnabled<Matchable>() && other.IsComponentEnabled<Colorable>();
                // Compares the cell the element itself reports, not the neighbor it was listed in.
                // Two equal cells would put both pieces of the pair into one.
                if (isShuffled && element->GetCell() && element->GetCell() != cell)
                    return CellPair{cell, element->GetCell()};
            }
        }
    }
    return std::nullopt;
}

// Remembers the first piece of each colour and stops at the first repeat: for the colours A, B, C,
// B it returns the second and the fourth piece.
std::optional<ShuffleSystem::PiecePair> ShuffleSystem::FindPiecesOfOneColor() const
{
    // A spawner can make pieces that are still of the colour Random.
    std::array<CellElement*, Colorable::RealColorCount + 1> colorFoundAtIndex{};
    for (const Ref<Entity>& piece : entities)
    {
        auto& element = piece->Get<CellElement>();
        if (!element.GetCell())
            continue;
        CellElement*& first = At(colorFoundAtIndex, static_cast<int>(piece->Get<Colorable>().GetColor()));
        if (first)
            return PiecePair{first, &element};
        first = &element;
    }
    return std::nullopt;
}

void ShuffleSystem::Deal(PiecePair pair, CellPair pairCells)
{
    // A piece that stands in no cell (a broken level can leave one beside the board) takes no part, so every piece
    // that is dealt a cell had one before.
    std::vector<Cell*> freeCells;
    EntityList dealt;
    for (const Ref<Entity>& piece : entities)
    {
        auto& element = piece->Get<CellElement>();
        Cell* cell = element.GetCell();
        if (!cell)
            continue;
        // The pair's cells are held back from the free ones, or another piece could be dealt into
        // them.
        if (cell != pairCells.first && cell != pairCells.second)
            freeCells.push_back(cell);
        // Noted before the piece is lifted out, since afterwards it looks like one that never had
        // a cell.
        dealt.push_back(piece);
        element.SetCell(nullptr);
    }
    // The pair is placed before the rest, and the last loop then passes over it because it already
    // has cells. With 5 pieces in 5 cells, 3 free cells remain for the 3 others.
    pair.first->SetCell(pairCells.first);
    pair.second->SetCell(pairCells.second);
    random->ShuffleList(freeCells);
    std::size_t next = 0;
    for (const Ref<Entity>& piece : dealt)
    {
        if (auto& element = piece->Get<CellElement>(); !element.GetCell() && next < freeCells.size())
            element.SetCell(freeCells[next++]);
    }
}

} // namespace fizzmere::board
