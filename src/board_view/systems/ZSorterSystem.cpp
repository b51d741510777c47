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
    keys.push_back({.entity = &entity});
    isSettled = false;
}

void ZSorterSystem::EntityRemoved(Entity& entity)
{
    std::erase_if(keys, [&](const SortKey& key) { return key.entity == &entity; });
    isSettled = false;
}

void ZSorterSystem::Update(float)
{
    for (SortKey& key : keys)
    {
        if (const SortKey now = KeyOf(*key.entity); !(now == key))
        {
            key = now;
            isSettled = false;
        }
    }
    if (std::exchange(isSettled, true))
        return;
    Sort();

    // Those that are not drawn come first.
    const auto drawn = std::ranges::find_if(keys, [](const SortKey& key) { return key.object != nullptr; });
    const auto count = static_cast<float>(keys.end() - drawn);
    for (auto key = drawn; key != keys.end(); ++key)
    {
        const float depth = -(DepthOfBand / count) * static_cast<float>(key - drawn);
        if (key->position.z != depth)
        {
            key->position.z = depth;
            key->object->SetLocalPosition({Vector2(key->object->LocalPosition()), depth});
        }
    }
}

// By insertion: the tolerance makes the order intransitive, which the standard sorts forbid, and the list is nearly
// sorted from the frame before.
void ZSorterSystem::Sort()
{
    for (std::size_t next = 1; next < keys.size(); ++next)
    {
        if (!keys[next].IsBehind(keys[next - 1]))
            continue;
        const SortKey moving = keys[next];
        std::size_t i = next;
        for (; i > 0 && moving.IsBehind(keys[i - 1]); --i)
            keys[i] = keys[i - 1];
        keys[i] = moving;
    }
}

} // namespace fizzmere::board_view
