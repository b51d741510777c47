/*
 * Adds the board's types to the registry's game module, with names for their fields and enum
 * values where lookups need them. The component and booster types come from two helpers that fill
 * the same module, and the rest are added here between and after those calls.
 */
#include "board/RegisterTypes.h"

#include "board/boosters/RegisterBoosterTypes.h"
#include "board/ecs/EngineBehaviourSystem.h"
#include "board/ecs/EntityPrefab.h"
#include "board/rules/InputArea.h"
#include "board/rules/components/RegisterComponentTypes.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::board {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Game();
    RegisterComponentTypes(module);
    // The strings are the registered names and need not match the members: `json` is found as
    // "Json". Renaming a member leaves its registered name as it was, while changing a string
    // changes what a lookup has to ask for.
    module.Add<EntityPrefab::ComponentInfo>("Fizzmere.EntityPrefabComponent")
        .Field("Name", &EntityPrefab::ComponentInfo::name)
        .Field("Json", &EntityPrefab::ComponentInfo::json);
    module.Add<EntityPrefab>();
    module.Add<EntityPrefabDatabase::Prefab>("Fizzmere.EntityPrefabEntry")
        .Field("id", &EntityPrefabDatabase::Prefab::id)
        .Field("prefab", &EntityPrefabDatabase::Prefab::prefab);
    module.Add<EntityPrefabDatabase>("Fizzmere.EntityPrefabDatabase").Field("prefabs", &EntityPrefabDatabase::prefabs);
    module.Add<EngineBehaviourSystem>("Fizzmere.EngineBehaviourSystem").Base<Component>();
    module.Add<InputArea>();
    module.Add<LevelSession::SessionState>("LevelSession.SessionState")
        .Names({"Playing", "GoalReached", "Completed", "NoMoreMoves", "BombsTimedOut", "NoPossibleMoves", "Failed",
                "Abandoned"});
    RegisterBoosterTypes(module);

    module.AddInterface<IGameEventManager>("VelmoraModules.GameEvents.IGameEventManager");
    module.Add<GameEventManager>("Fizzmere.GameEventManager").Implements<IGameEventManager>();
}

} // namespace fizzmere::board
