#include "board_view/systems/ZSorterSystem.h"

#include "board/rules/components/Cell.h"
#include "board_view/systems/Renderable.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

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

ZSorterSystem::SortKey ZSorterSystem::KeyOf(const Entity& entity)
{
    const auto& renderable = entity.Get<Renderable>();
    SceneObject* object = renderable.GetSceneObject().Get();
    if (!object)
        return {};
    return {object, object->LocalPosition(), entity.Get<CellLayer>().layer, entity.Get<CellElement>().index,
            renderable.inFront};
}

void ZSorterSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Renderable, CellElement, CellLayer>();
}

void ZSorterSystem::Update(float)
{
    keys.clear();
    for (const Ref<Entity>& entity : entities)
        keys.push_back(KeyOf(*entity));
    Sort();

    std::erase_if(keys, [](const SortKey& key) { return !key.object; });
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const float depth = -(DepthOfBand / static_cast<float>(keys.size())) * static_cast<float>(i);
        if (keys[i].object->LocalPosition().z != depth)
            keys[i].object->SetLocalPosition({keys[i].position, depth});
    }
}

// By insertion: the tolerance makes the order intransitive, which the standard sorts forbid, and the list is nearly
// sorted from the frame before.
void ZSorterSystem::Sort()
{
    for (std::size_t next = 1; next < keys.size(); ++next)
    {
        for (std::size_t i = next; i > 0 && keys[i].IsBehind(keys[i - 1]); --i)
        {
            std::swap(keys[i], keys[i - 1]);
            std::swap(entities[i], entities[i - 1]);
        }
    }
}

} // namespace fizzmere::board_view
