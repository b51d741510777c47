#include "board_view/systems/RenderSystem.h"

#include "board/ecs/EntityPrefab.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/SceneObjectPool.h"

#include <algorithm>
#include <map>
#include <utility>

namespace fizzmere::board_view {

using namespace board;

namespace {

constexpr int PoolBatchSize = 2;

/// Reserved copies made in an update: a piece's copy costs about a tenth of a quiet frame's work.
constexpr int ReservedCopiesAnUpdate = 2;

std::map<std::string, SceneObjectPool>& Pools()
{
    static auto& pools = *new std::map<std::string, SceneObjectPool>;
    return pools;
}

} // namespace

RenderSystem::RenderSystem(Ref<EntityPrefabDatabase> database, bool usePooling)
    : database(std::move(database)), usePooling(usePooling)
{}

void RenderSystem::CreatePools()
{
    if (!Pools().empty())
        return;
    for (const EntityPrefabDatabase::Prefab& entry : database->prefabs)
        Pools().try_emplace(entry.id, entry.prefab->Owner().Lock(), PoolBatchSize);
}

void RenderSystem::EmptyPools()
{
    for (auto& [id, pool] : Pools())
        pool.Clear();
}

void RenderSystem::ReserveCopies(std::string_view id, int count)
{
    SceneObjectPool* pool = FindPool(std::string(id));
    if (!pool || count <= 0)
        return;
    pool->ReserveLater(count);
    if (std::ranges::find(reserving, pool) == reserving.end())
        reserving.push_back(pool);
}

// Aligning is what a mark of a move asks for, so of what the copy's watch would do only the sorter's look is left.
void RenderSystem::AlignEntity(const Entity& entity)
{
    auto& renderable = entity.Get<Renderable>();
    SceneObject* object = renderable.GetSceneObject().Get();
    if (!object)
        return;
    const auto& transform = entity.Get<Transform2d>();
    const Vector3 position(transform.Position() + transform.Offset(), object->LocalPosition().z);
    if (position == object->LocalPosition())
        return;
    renderable.PlaceCopy(*object, position);
    renderable.MarkReordered();
}

void RenderSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Transform2d, Renderable>();
}

void RenderSystem::EntityAdded(Entity& entity)
{
    auto& renderable = entity.Get<Renderable>();
    renderable.renderSystem = this;
    entity.Get<Transform2d>().renderable = &renderable;
    const Weak<SceneObject> object = Acquire(renderable.prefabId);
    if (!object)
        return;

    ObjectInstantiated.Raise(object);
    renderable.SetSceneObject(object);
    AlignEntity(entity);
    for (const Weak<IVisualComponent>& visual : VisualsOf(object))
        visual->Create(entity);
}

void RenderSystem::EntityRemoved(Entity& entity)
{
    auto& renderable = entity.Get<Renderable>();
    if (std::exchange(renderable.isMoved, false))
        std::erase(moved, &entity);
    renderable.renderSystem = nullptr;
    entity.Get<Transform2d>().renderable = nullptr;
    if (const Weak<SceneObject> object = renderable.GetSceneObject())
    {
        ObjectDestroyed.Raise(object);
        for (const Weak<IVisualComponent>& visual : VisualsOf(object))
            visual->Release();

        // An object that is going down with the game screen is of no use to a pool.
        SceneObjectPool* pool = FindPool(renderable.prefabId);
        if (pool && !object->IsDoomed())
            pool->Destroy(object);
        else
        {
            visualsByObject.erase(object.Get());
            object->DestroyNow();
        }
    }
    renderable.SetSceneObject(nullptr);
}

// Aligning an entity moves only its own copy, which is marked already, so the list holds still meanwhile.
void RenderSystem::Update(float)
{
    for (Entity* entity : moved)
    {
        AlignEntity(*entity);
        entity->Get<Renderable>().isMoved = false;
    }
    moved.clear();

    for (int made = 0; made < ReservedCopiesAnUpdate && !reserving.empty();)
    {
        if (reserving.front()->MakeReserved())
            ++made;
        else
            reserving.erase(reserving.begin());
    }
}

// The pooled copies outlive the world's entities, and the next level takes them again: their visuals are kept.
void RenderSystem::WorldCleared()
{
    std::erase_if(visualsByObject, [](const auto& entry) { return !entry.second.object; });
    moved.clear();
}

// A copy that has gone may leave its address to another, so an entry counts only while its copy lives.
const std::vector<Weak<IVisualComponent>>& RenderSystem::VisualsOf(const Weak<SceneObject>& object)
{
    Visuals& found = visualsByObject[object.Get()];
    if (found.object.Get() != object.Get())
        found = {object, object->GetComponentsInChildren<IVisualComponent>(Inactive::Include)};
    return found.visuals;
}

SceneObjectPool* RenderSystem::FindPool(const std::string& id) const
{
    const auto found = Pools().find(id);
    return usePooling && found != Pools().end() ? &found->second : nullptr;
}

Weak<SceneObject> RenderSystem::Acquire(const std::string& id) const
{
    if (SceneObjectPool* pool = FindPool(id))
        return pool->Instantiate();
    const EntityPrefab* prefab = database->FindPrefab(id);
    return prefab ? prefab->Owner()->Copy() : nullptr;
}

} // namespace fizzmere::board_view
