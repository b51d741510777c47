#pragma once

#include "board/ecs/System.h"
#include "board/rules/components/Hittable.h"

namespace fizzmere::board {

/// A system that reacts to the hits that its entities take. It must require Hittable.
class HitSystem : public System
{
public:
    void EntityAdded(Entity& entity) override { entity.Get<Hittable>().Hitted.Subscribe(this, &HitSystem::Hitted); }
    void EntityRemoved(Entity& entity) override { entity.Get<Hittable>().Hitted.Unsubscribe(this, &HitSystem::Hitted); }

protected:
    virtual void OnHitted(Entity& entity, const Hittable::HitInfo& hit) = 0;

private:
    void Hitted(const Hittable::HitInfo& hit) { OnHitted(hit.hittable->GetEntity(), hit); }
};

} // namespace fizzmere::board
