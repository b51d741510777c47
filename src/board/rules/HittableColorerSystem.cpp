/*
 * The first hit gives a member its Colorable, coloured after the attacker or from the level's
 * spawn types, and raises Colored with the hit's time; later hits find the component and change
 * nothing.
 */
#include "board/rules/HittableColorerSystem.h"

#include "board/rules/RandomSystem.h"
#include "board/rules/SpawnerSystem.h"

namespace fizzmere::board {

void HittableColorerSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Hittable, HittableColorer>();
}

void HittableColorerSystem::Initialize(World& world)
{
    randomSystem = world.GetSystem<RandomSystem>();
    topCellSpawnerSystem = world.GetSystem<TopCellSpawnerSystem>();
}

void HittableColorerSystem::OnHitted(Entity& entity, const Hittable::HitInfo& hit)
{
    if (entity.Has<Colorable>())
        return;
    auto& colorable = entity.AddComponent<Colorable>();
    colorable.SetColor(ColorFrom(hit.attacker.Get()));
    entity.Get<HittableColorer>().Colored.Raise(colorable, hit.time);
}

ColorType HittableColorerSystem::ColorFrom(const Entity* attacker)
{
    // A power piece does not pass on its colour, even if it has one: it is treated like a missing
    // attacker.
    if (attacker && attacker->Has<Colorable>() && !attacker->Has<Power>())
        return attacker->Get<Colorable>().GetColor();
    // Without top-cell spawners there are no spawn types to draw from.
    if (!topCellSpawnerSystem)
        return ColorType::Red;
    return topCellSpawnerSystem->DefaultSpawn().GetRandomColor(randomSystem->Value());
}

} // namespace fizzmere::board
