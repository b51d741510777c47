#include "board/ecs/World.h"

#include "board/ecs/EntityListErase.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace fizzmere::board {

namespace {

/// Tells, in order, each system of the list whose needs the entity's enabled slots meet. By index, because a system
/// that hears of the entity may add another, which then takes part as well. Most of a slot's systems need another
/// slot that is still off, so the list and the slots are read again only after a system has heard.
template <class NeedingList, class Tell>
void ForEachMet(const NeedingList& needing, const ComponentSet& enabled, Tell tell)
{
    for (std::size_t i = 0;; ++i)
    {
        const auto* const list = needing.data();
        const std::size_t size = needing.size();
        const std::uint64_t missing = ~enabled.to_ullong();
        while (i < size && (list[i].required & missing) != 0)
            ++i;
        if (i >= size)
            return;
        tell(*list[i].system);
    }
}

} // namespace

/// By index, because a system may add another, which then takes part in the same pass.
template <class Visit>
void World::ForEachSystem(Visit visit)
{
    for (std::size_t i = 0; i < systems.size(); ++i)
        visit(*systems[i]);
}

Ref<Entity> World::CreateEntity()
{
    return entities.emplace_back(New<Entity>(this));
}

void World::AddSystem(const Ref<System>& system, bool updates)
{
    system->world = this;
    system->updates = updates;
    system->Initialize(*this);
    systems.push_back(system);
    if (updates)
        updating.push_back(system.Get());
    IndexSystem(*system);
    foundSystems.clear();
}

void World::IndexSystem(System& system)
{
    const ComponentSet& required = system.ComponentTypes();
    bool isFirst = true;
    for (int index = 0; index < ComponentHelper::NumberOfComponents; ++index)
    {
        if (!required[index])
            continue;
        systemsNeeding[index].push_back({&system, required.to_ullong()});
        if (std::exchange(isFirst, false))
            systemsFirstNeeding[index].push_back({&system, required.to_ullong()});
    }
}

void World::IndexSystems()
{
    foundSystems.clear();
    updating.clear();
    for (const Ref<System>& system : systems)
        if (system->updates)
            updating.push_back(system.Get());
    for (std::vector<Needing>& needing : systemsNeeding)
        needing.clear();
    for (std::vector<Needing>& needing : systemsFirstNeeding)
        needing.clear();
    for (const Ref<System>& system : systems)
        IndexSystem(*system);
}

void World::ScheduleAction(std::function<void()> action)
{
    actions.push_back({.change = Change::Action, .index = static_cast<int>(scheduled.size())});
    scheduled.push_back(std::move(action));
}

void World::Update(float dt)
{
    RunQueue();
    // By index, as in every pass: a system may add another, which then updates in the same pass.
    for (std::size_t i = 0; i < updating.size(); ++i)
        updating[i]->Update(dt);
}

void World::Clear()
{
    for (const Ref<Entity>& entity : entities)
        entity->Remove();
    isClearing = true;
    try
    {
        RunQueue();
    }
    catch (...)
    {
        isClearing = false;
        throw;
    }
    isClearing = false;
    if (recycler)
        recycler->WorldCleared();
    ForEachSystem([](System& system) { system.WorldCleared(); });
}

void World::Destroy()
{
    Clear();
    ForEachSystem([](System& system) { system.Destroy(); });
    systems.clear();
    IndexSystems();
}

void World::Queue(Change change, Entity& entity, int index)
{
    if (index < 0 || index >= ComponentHelper::NumberOfComponents)
        ThrowIndexOutOfRange("components", index, ComponentHelper::NumberOfComponents);
    const bool followsOwn = actions.size() > nextAction && actions.back().target == &entity;
    actions.push_back({change, index, &entity, followsOwn ? nullptr : Ref<Entity>(&entity)});
}

bool World::IsEnablingQueued(int index) const
{
    return std::any_of(actions.begin() + nextAction, actions.end(), [index](const QueuedChange& queued) {
        return queued.change == Change::Enable && queued.index == index;
    });
}

void World::RunQueue()
{
    // A change may queue more, so each one leaves the list before it runs. One that throws is not run again.
    // The entity of the latest change that kept one alive is held while the changes that follow it run.
    Ref<Entity> holding;
    try
    {
        while (nextAction < actions.size())
        {
            QueuedChange& next = actions[nextAction++];
            if (next.entity || !next.target)
                holding = std::move(next.entity);
            Apply(next.change, next.index, next.target);
        }
    }
    catch (...)
    {
        // The rest wait for the next run, whose first change must then keep its entity alive itself.
        if (nextAction < actions.size() && !actions[nextAction].entity && actions[nextAction].target)
            actions[nextAction].entity = holding;
        throw;
    }
    holding = nullptr;
    actions.clear();
    nextAction = 0;
    scheduled.clear();
}

void World::Apply(Change change, int index, Entity* target)
{
    switch (change)
    {
    case Change::Enable: Enable(*target, index); break;
    case Change::Disable:
    {
        std::optional<std::size_t> laterOnes;
        Disable(*target, index, laterOnes);
        break;
    }
    case Change::RemoveComponent:
    {
        std::optional<std::size_t> laterOnes;
        RemoveComponent(*target, index, laterOnes);
        break;
    }
    case Change::Action:
    {
        const std::function<void()> action = std::move(scheduled[static_cast<std::size_t>(index)]);
        action();
        break;
    }
    case Change::RemoveEntity: RemoveEntity(*target); break;
    }
}

void World::Enable(Entity& entity, int index)
{
    // The slot is empty when the component was added to an entity whose removal was already queued.
    if (entity.enabledComponents[index] || !entity.components[index])
        return;
    entity.enabledComponents.set(index);
    ForEachMet(systemsNeeding[index], entity.enabledComponents,
               [&entity](System& system) { system.AddEntity(entity); });
}

void World::Disable(Entity& entity, int index, std::optional<std::size_t>& laterOnes)
{
    Disable(entity, index, systemsNeeding[index], laterOnes);
}

void World::Disable(Entity& entity, int index, const std::vector<Needing>& needing,
                    std::optional<std::size_t>& laterOnes)
{
    if (!entity.enabledComponents[index])
        return;
    ForEachMet(needing, entity.enabledComponents,
               [&entity, &laterOnes](System& system) { system.RemoveEntity(entity, laterOnes); });
    entity.enabledComponents.reset(index);
}

static_assert(ComponentHelper::NumberOfComponents < 64);

std::uint64_t World::SlotsInUse(const Entity& entity)
{
    std::uint64_t inUse = entity.enabledComponents.to_ullong();
    for (int index = 0; index < ComponentHelper::NumberOfComponents; ++index)
        inUse |= std::uint64_t{static_cast<bool>(entity.components[index])} << index;
    return inUse;
}

// The slots are emptied in order, so when a slot goes, the entity is still in only those systems of the slot's that
// need no slot before it.
void World::RemoveEntity(Entity& entity)
{
    // A recycler looks at the components once no system holds them any more.
    std::optional<LeftComponents> left;
    if (recycler && !isClearing)
        left.emplace();
    std::optional<std::size_t> laterOnes;
    // Most slots are empty (a piece fills about half, a countdown one), so the loop visits only those in use, in
    // order. A hook that fills or switches a later slot meanwhile makes it look again.
    for (std::uint64_t inUse = SlotsInUse(entity); inUse != 0;)
    {
        const int index = std::countr_zero(inUse);
        inUse &= inUse - 1;
        const unsigned changes = entity.slotChanges;
        const std::uint64_t enabled = entity.enabledComponents.to_ullong() & ~(std::uint64_t{1} << index);
        Disable(entity, index, systemsFirstNeeding[index], laterOnes);
        {
            // Handed over rather than copied, and let go here, as an emptied slot lets go of its component.
            Ref<IComponent> taken = entity.TakeComponent(index);
            if (left)
                (*left)[index] = std::move(taken);
        }
        if (entity.slotChanges != changes + 1 || entity.enabledComponents.to_ullong() != enabled)
            inUse = SlotsInUse(entity) & (~std::uint64_t{1} << index);
    }
    const auto found = laterOnes ? FindEntity(entities, entity, *laterOnes) : FindEntity(entities, entity);
    if (found != entities.end())
        EraseEntityAt(entities, found - entities.begin());
    if (left)
        recycler->EntityLeft(entity, *left);
}

void World::RemoveComponent(Entity& entity, int index, std::optional<std::size_t>& laterOnes)
{
    Disable(entity, index, laterOnes);
    entity.SetComponent(nullptr, index);
}

void World::MoveToEnd(const Ref<System>& system)
{
    if (std::erase(systems, system) > 0)
    {
        systems.push_back(system);
        IndexSystems();
    }
}

} // namespace fizzmere::board
