/*
 * Sorts touching pieces into numbered groups by flood fill. A piece that comes, goes or moves only
 * sets a dirty flag, and the next Update that is free to regroup works out the groups afresh,
 * however many changes came before. Regroup and Flood do the work for both systems, which differ
 * in the pieces they take (Groups), the neighbours they connect (BelongTogether) and their first
 * number.
 */
#include "board/rules/MatchSystems.h"

#include "board/rules/GravitySystem.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/Power.h"

#include <algorithm>
#include <ranges>

namespace fizzmere::board {

namespace {

// 0 stands for no group. The two ranges must not meet, since members of a group are found by
// number alone: with power groups from 10001, up to 10000 plain pieces fit below.
constexpr int FirstColorGroup = 1;
constexpr int FirstPowerGroup = 10001;

} // namespace

MatchGroupSystem::~MatchGroupSystem()
{
    for (const Ref<Entity>& entity : entities)
        if (auto* element = entity->GetComponent<CellElement>())
            element->RemoveCellWatcher(*this);
}

void MatchGroupSystem::EntityAdded(Entity& entity)
{
    entity.Get<CellElement>().AddCellWatcher(*this);
    MakeDirty();
}

void MatchGroupSystem::EntityRemoved(Entity& entity)
{
    entity.Get<CellElement>().RemoveCellWatcher(*this);
    MakeDirty();
}

void MatchGroupSystem::Regroup(int firstGroup, int sizeCap)
{
    if (!std::exchange(isDirty, false))
        return;

    auto pieces = entities | std::views::filter([this](const Ref<Entity>& piece) { return Groups(*piece); });
    for (const Ref<Entity>& piece : pieces)
        piece->Get<Matchable>().SetMatchGroup(0);

    // Every piece uses up a number, whether or not it starts a group.
    ++regrouping;
    counts.clear();
    // Entry i holds the size of group firstGroup + i. With A and B connected, C apart and a first
    // number of 1, B's flood finds nothing left to count, so counts becomes 2, 0, 1 and the groups
    // are 1, 1 and 3.
    for (const Ref<Entity>& piece : pieces)
        counts.push_back(Flood(*piece, firstGroup + static_cast<int>(counts.size())));

    for (const Ref<Entity>& piece : pieces)
    {
        auto& matchable = piece->Get<Matchable>();
        // Flood leaves 0 on a piece that is in no cell or whose Matchable is disabled, and 0 has
        // no entry in counts.
        const int size = matchable.MatchGroup() == 0 ? 0 : At(counts, matchable.MatchGroup() - firstGroup);
        matchable.SetGroupSize(sizeCap > 0 ? std::min(size, sizeCap) : size);
    }
}

int MatchGroupSystem::Flood(Entity& start, int group)
{
    int count = 0;
    open.assign(1, &start);
    while (!open.empty())
    {
        Entity& piece = *open.back();
        open.pop_back();
        const Cell* cell = piece.Get<CellElement>().GetCell();
        // Visit comes last because it marks the piece, and it needs the Matchable that the check
        // before it has made sure of. A piece can be on the stack more than once; only its first
        // turn counts.
        if (!cell || !piece.IsComponentEnabled<Matchable>() || !Groups(piece) || !Visit(piece))
            continue;

        piece.Get<Matchable>().SetMatchGroup(group);
        ++count;
        for (const Entity* neighbor : cell->Neighbors())
        {
            for (const Ref<CellElement>& element : neighbor->Get<Cell>().Elements())
            {
                // One that this regrouping has reached would only be passed over when its turn came.
                Entity& other = element->GetEntity();
                if (!IsReached(other) && BelongTogether(piece, other))
                    open.push_back(&other);
            }
        }
    }
    return count;
}

bool MatchGroupSystem::IsReached(const Entity& piece) const
{
    const auto* matchable = piece.GetComponent<Matchable>();
    // The systems count their regroupings separately, so the number alone could match a mark that
    // the other one left.
    return matchable && matchable->reach.system == this && matchable->reach.regrouping == regrouping;
}

bool MatchGroupSystem::Visit(Entity& piece)
{
    Matchable::Reach& reach = piece.Get<Matchable>().reach;
    if (reach.system == this && reach.regrouping == regrouping)
        return false;
    reach = {this, regrouping};
    return true;
}

void ColorableMatchSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Matchable, Colorable, CellElement>();
}

void ColorableMatchSystem::EntityRemoved(Entity& entity)
{
    MatchGroupSystem::EntityRemoved(entity);
    entity.Get<Matchable>().SetGroupSize(0);
}

void ColorableMatchSystem::Update(float)
{
    const GravitySystem* gravity = gravitySystem.In(GetWorld());
    // The dirty flag survives a skipped update, so the first one after the fall catches up.
    if (!gravity || !gravity->AnyFalling())
        Regroup(FirstColorGroup, maxGroupSize);
}

bool ColorableMatchSystem::Groups(const Entity& piece) const
{
    return !piece.Has<Power>();
}

bool ColorableMatchSystem::BelongTogether(const Entity& piece, const Entity& neighbor) const
{
    // A power piece of the same colour passes here, and Flood then turns it away through Groups.
    return ColorOf(piece) == ColorOf(neighbor);
}

void PowerMatchSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Power, Matchable, CellElement>();
}

void PowerMatchSystem::Update(float)
{
    Regroup(FirstPowerGroup, 0);
}

bool PowerMatchSystem::Groups(const Entity& piece) const
{
    return piece.Has<Power>();
}

bool PowerMatchSystem::BelongTogether(const Entity&, const Entity& neighbor) const
{
    return neighbor.Has<Power>();
}

} // namespace fizzmere::board
