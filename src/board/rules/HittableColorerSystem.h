#pragma once

#include "board/rules/HitSystem.h"
#include "board/rules/components/Colorable.h"

namespace fizzmere::board {

class RandomSystem;
class TopCellSpawnerSystem;

/// Gives a colourless blocker the colour of the plain piece that first hits it, or else one of the level's colours.
class HittableColorerSystem : public HitSystem
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;

private:
    void OnHitted(Entity& entity, const Hittable::HitInfo& hit) override;
    ColorType ColorFrom(const Entity* attacker);

    Ref<RandomSystem> randomSystem;
    Ref<TopCellSpawnerSystem> topCellSpawnerSystem;
};

} // namespace fizzmere::board
