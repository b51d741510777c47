/*
 * Lets a scene component take part in a world as a system: a private adapter is added to the world
 * and passes each hook on to the component. The adapter holds the component weakly, so once that
 * is gone the hooks do nothing.
 */
#include "board/ecs/EngineBehaviourSystem.h"

#include "board/ecs/World.h"

namespace fizzmere::board {

/// Forwards every hook for as long as the component exists.
class EngineBehaviourSystem::VisualLogicSystem : public System
{
public:
    explicit VisualLogicSystem(Weak<EngineBehaviourSystem> behaviour) : behaviour(std::move(behaviour)) {}

    void SetComponentTypes(ComponentList& types) override { Forward(&EngineBehaviourSystem::SetComponentTypes, types); }
    void Initialize(World& world) override { Forward(&EngineBehaviourSystem::Initialize, world); }
    void EntityAdded(Entity& entity) override { Forward(&EngineBehaviourSystem::EntityAdded, entity); }
    void EntityRemoved(Entity& entity) override { Forward(&EngineBehaviourSystem::EntityRemoved, entity); }
    void Update(float dt) override { Forward(&EngineBehaviourSystem::Step, dt); }
    void WorldCleared() override { Forward(&EngineBehaviourSystem::WorldCleared); }
    void Destroy() override { Forward(&EngineBehaviourSystem::SystemDestroyed); }

private:
    template <class Hook, class... Args>
    void Forward(Hook hook, Args&... args)
    {
        // The Ref keeps the component alive until the hook returns, even if the hook lets go of
        // its last other owner.
        if (const Ref<EngineBehaviourSystem> alive = behaviour.Lock())
            std::invoke(hook, *alive, args...);
    }

    Weak<EngineBehaviourSystem> behaviour;
};

void EngineBehaviourSystem::AddToWorld(World& world)
{
    // Set before AddSystem, which runs Initialize at once, so that Entities() already reads the
    // system's own list there.
    system = New<VisualLogicSystem>(this);
    world.AddSystem(system);
}

const EntityList& EngineBehaviourSystem::Entities() const
{
    static const EntityList none;
    return system ? system->Entities() : none;
}

} // namespace fizzmere::board
