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
    if (!object || !other.object)
        return other.object != nullptr;
    if (layer != other.layer)
        return layer != CellLayer::Contained && (other.layer == CellLayer::Contained || layer < other.layer);
    if (inFront != other.inFront)
        return other.inFront;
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
    return {object,
            object->LocalPosition(),
            entity.Get<CellLayer>().layer,
            entity.Get<CellElement>().index,
            renderable.inFront,
            &entity};
}

void ZSorterSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Renderable, CellElement, CellLayer>();
}

void ZSorterSystem::EntityAdded(Entity& entity)
{
    entries.push_back({.key = {.entity = &entity}});
    isSettled = false;
}

void ZSorterSystem::EntityRemoved(Entity& entity)
{
    const auto found = std::ranges::find(entries, &entity, [](const Entry& entry) { return entry.key.entity; });
    if (found == entries.end())
        return;
    const auto index = static_cast<std::size_t>(found - entries.begin());
    entries.erase(found);
    if (index < entries.size())
        entries[index].mayBeBehind = true;
    isSettled = false;
}

void ZSorterSystem::MarkAfter(std::size_t index)
{
    if (index + 1 < entries.size())
        entries[index + 1].mayBeBehind = true;
}

void ZSorterSystem::Update(float)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        Entry& entry = entries[i];
        if (const SortKey now = KeyOf(*entry.key.entity); !(now == entry.key))
        {
            entry.key = now;
            entry.mayBeBehind = true;
            MarkAfter(i);
            isSettled = false;
        }
    }
    if (std::exchange(isSettled, true))
        return;
    Sort();

    // Those that are not drawn come first.
    const auto drawn = std::ranges::find_if(entries, [](const Entry& entry) { return entry.key.object != nullptr; });
    const auto count = static_cast<float>(entries.end() - drawn);
    for (auto entry = drawn; entry != entries.end(); ++entry)
    {
        SortKey& key = entry->key;
        const float depth = -(DepthOfBand / count) * static_cast<float>(entry - drawn);
        if (key.position.z != depth)
        {
            key.position.z = depth;
            key.object->SetLocalPosition({Vector2(key.object->LocalPosition()), depth});
        }
    }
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
        if (!std::exchange(entries[next].mayBeBehind, false) || !entries[next].key.IsBehind(entries[next - 1].key))
            continue;
        const Entry moving = entries[next];
        std::size_t i = next;
        for (; i > 0 && moving.key.IsBehind(entries[i - 1].key); --i)
            entries[i] = entries[i - 1];
        entries[i] = moving;
        // The entry after the gap now follows another one.
        MarkAfter(next);
    }
}

} // namespace fizzmere::board_view
