#include "board_view/systems/ZSorterSystem.h"

#include "board/rules/components/Cell.h"
#include "board_view/systems/Renderable.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <utility>

namespace fizzmere::board_view {

using namespace board;

namespace {

constexpr float DepthOfBand = 10;
constexpr float PositionTolerance = 0.01f;

} // namespace

bool ZSorterSystem::SortKey::IsBehind(const SortKey& other) const
{
    if (rank != other.rank)
        return rank < other.rank;
    if (!object)
        return false;
    if (std::abs(position.y - other.position.y) > PositionTolerance)
        return position.y > other.position.y;
    if (std::abs(position.x - other.position.x) > PositionTolerance)
        return position.x > other.position.x;
    return index < other.index;
}

ZSorterSystem::SortKey ZSorterSystem::KeyOf(Entity& entity)
{
    const auto& renderable = entity.Get<Renderable>();
    SceneObject* object = renderable.GetSceneObject().Get();
    if (!object)
        return {.entity = &entity};
    return {object, object->LocalPosition(), entity.Get<CellElement>().Index(),
            SortKey::Rank(entity.Get<CellLayer>().Layer(), renderable.InFront()), &entity};
}

void ZSorterSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Renderable, CellElement, CellLayer>();
}

void ZSorterSystem::EntityAdded(Entity& entity)
{
    auto& renderable = entity.Get<Renderable>();
    renderable.depthSorter = this;
    renderable.depthPlace = entries.size();
    entries.push_back({.key = {.entity = &entity}, .renderable = &renderable});
    entity.Get<CellElement>().SetOrderWatcher(this);
    entity.Get<CellLayer>().SetOrderWatcher(this);
    MarkReordered(renderable);
    isSettled = false;
}

// The entry stays, empty, until the next update closes the gaps of all that left meanwhile in one pass.
void ZSorterSystem::EntityRemoved(Entity& entity)
{
    auto& renderable = entity.Get<Renderable>();
    if (renderable.depthSorter != this)
        return;
    if (std::exchange(renderable.isReordered, false))
        std::erase(reordered, &renderable);
    entries[renderable.depthPlace].renderable = nullptr;
    renderable.depthSorter = nullptr;
    entity.Get<CellElement>().SetOrderWatcher(nullptr);
    entity.Get<CellLayer>().SetOrderWatcher(nullptr);
    ++gaps;
    isSettled = false;
}

void ZSorterSystem::MarkReordered(Renderable& renderable)
{
    if (renderable.depthSorter != this || std::exchange(renderable.isReordered, true))
        return;
    reordered.push_back(&renderable);
}

void ZSorterSystem::ElementOrderChanged(Entity& element)
{
    MarkReordered(element.Get<Renderable>());
}

// The entry after a gap now follows another one.
void ZSorterSystem::CloseGaps()
{
    if (gaps == 0)
        return;
    const auto firstGap = static_cast<std::size_t>(
        std::ranges::find(entries, nullptr, [](const Entry& entry) { return entry.renderable; }) - entries.begin());
    std::size_t kept = firstGap;
    bool followsGap = false;
    for (std::size_t i = firstGap; i < entries.size(); ++i)
    {
        if (!entries[i].renderable)
        {
            followsGap = true;
            continue;
        }
        PutAt(entries[i], kept);
        entries[kept].mayBeBehind |= std::exchange(followsGap, false);
        ++kept;
    }
    entries.resize(kept);
    MarkDepthsStale(firstGap, kept);
    gaps = 0;
}

void ZSorterSystem::MarkAfter(std::size_t index)
{
    if (index + 1 < entries.size())
        entries[index + 1].mayBeBehind = true;
}

void ZSorterSystem::PutAt(const Entry& entry, std::size_t index)
{
    entry.renderable->depthPlace = index;
    entries[index] = entry;
}

void ZSorterSystem::MarkDepthsStale(std::size_t from, std::size_t to)
{
    if (staleFrom >= staleTo)
        staleFrom = from, staleTo = to;
    else
        staleFrom = std::min(staleFrom, from), staleTo = std::max(staleTo, to);
}

void ZSorterSystem::Update(float)
{
    CloseGaps();
    for (Renderable* renderable : reordered)
    {
        renderable->isReordered = false;
        const std::size_t i = renderable->depthPlace;
        Entry& entry = entries[i];
        if (const SortKey now = KeyOf(*entry.key.entity); !(now == entry.key))
        {
            entry.key = now;
            entry.mayBeBehind = true;
            MarkAfter(i);
            MarkDepthsStale(i, i + 1);
            isSettled = false;
        }
    }
    reordered.clear();
    if (std::exchange(isSettled, true))
        return;
    Sort();
    SetDepths();
}

// By insertion: the tolerance makes the order intransitive, which the standard sorts forbid, and the list is nearly
// sorted from the update before. An entry that is still in order with its neighbour is passed over, as a full pass
// would pass over it, so only the entries that changed, and those next to them, are compared.
void ZSorterSystem::Sort()
{
    if (!entries.empty())
        entries.front().mayBeBehind = false;
    for (std::size_t next = 1; next < entries.size(); ++next)
    {
        Entry& candidate = entries[next];
        if (!candidate.mayBeBehind)
            continue;
        candidate.mayBeBehind = false;
        if (!candidate.key.IsBehind(entries[next - 1].key))
            continue;
        const Entry moving = candidate;
        // It is behind its neighbour, which moves up at once.
        PutAt(entries[next - 1], next);
        std::size_t i = next - 1;
        for (; i > 0 && moving.key.IsBehind(entries[i - 1].key); --i)
            PutAt(entries[i - 1], i);
        PutAt(moving, i);
        MarkDepthsStale(i, next + 1);
        // The entry after the gap now follows another one.
        MarkAfter(next);
    }
}

// Those that are not drawn come first. An entry keeps its depth while it keeps its place among as many drawn ones.
void ZSorterSystem::SetDepths()
{
    const auto firstDrawn = static_cast<std::size_t>(
        std::ranges::find_if(entries, [](const Entry& entry) { return entry.key.object != nullptr; }) -
        entries.begin());
    const std::size_t drawn = entries.size() - firstDrawn;
    if (firstDrawn != firstDrawnBefore || drawn != drawnBefore)
        MarkDepthsStale(0, entries.size());
    firstDrawnBefore = firstDrawn;
    drawnBefore = drawn;

    const auto count = static_cast<float>(drawn);
    for (std::size_t i = std::max(staleFrom, firstDrawn); i < std::min(staleTo, entries.size()); ++i)
    {
        SortKey& key = entries[i].key;
        const float depth = -(DepthOfBand / count) * static_cast<float>(i - firstDrawn);
        if (key.position.z == depth)
            continue;
        key.position.z = depth;
        // A copy that went down with the screen told no one: only a living one is moved. The move is the sorter's
        // own, of the depth alone, so the entity's watch on its copy need not hear of it.
        Renderable& renderable = *entries[i].renderable;
        if (SceneObject* object = renderable.GetSceneObject().Get(); object == key.object)
            renderable.PlaceCopy(*object, {Vector2(object->LocalPosition()), depth});
    }
    staleFrom = staleTo = 0;
}

} // namespace fizzmere::board_view
