#pragma once

#include "board/ecs/System.h"

namespace fizzmere::board {

class GravitySystem;

/// Turns the pieces that a colour combination strikes into power pieces, and fires those one after another.
class AttackHitPieceCreatorSystem : public System
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;
    void WorldCleared() override;

private:
    struct AttackHit
    {
        Ref<Entity> attacker;
        Ref<Entity> target;
    };

    void OnAttackHit(Attacker& attacker, Hittable& hittable, float time);
    void DoAttackHit(const AttackHit& hit);
    void OnPieceCreated(Entity& piece);
    bool MayFire(const Entity& piece) const;

    std::vector<AttackHit> attackHits;
    Ref<GravitySystem> gravitySystem;

    /// The pieces made by the latest batch of strikes, in firing order.
    EntityList createdEntities;
};

} // namespace fizzmere::board
