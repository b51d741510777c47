#pragma once

#include "board/ecs/System.h"
#include "board/rules/components/Attacker.h"
#include "board/rules/components/Colorable.h"

#include <vector>

namespace fizzmere::board {

/// Turns attacks into hits. A whole chain of attacks resolves in one step; each hit carries the time at which it lands.
class AttackSystem : public System
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;
    void WorldCleared() override;

private:
    class CellPositionLookupSystem;
    class PowerHittableAttackSystem;

    struct QueuedAttack
    {
        Ref<Entity> entity;
        float time = 0;
        bool fromHit = false;
    };

    void Attacked(Attacker& attacker, bool fromHit, float time);
    void DoAttack(const QueuedAttack& attack);

    // These strike for the current attacker.
    void AttackTarget(const Attacker::AttackTarget& target, HitType type, float time);
    void AttackRay(Point center, Point direction, HitType type, float time);
    void AttackCell(const Cell* cell, HitType type, float time);
    void AttackAllWithColor(ColorType color, HitType type, float time);
    void AttackAll(Point origin, HitType type, float time);
    void HitCellElement(CellElement& element, HitType type, float time);

    Ref<CellPositionLookupSystem> cellPositionLookup;
    std::vector<QueuedAttack> nextWave;
    std::vector<QueuedAttack> wave;

    // Lists that keep their memory, since a resolution comes with most taps and holds a few dozen at most.

    /// The attackers queued since the latest resolution began, each once.
    std::vector<Ref<Attacker>> attackedThisFrame;

    /// The elements that took a hit in this resolution, each with its layer at that moment; sorted.
    std::vector<std::pair<const CellElement*, int>> struck;
    Ref<Attacker> currentAttacker;

    /// When the latest hit lands; 0 outside a resolution.
    float currentTime = 0;
};

/// Fires every auto attacker once.
class AutoAttackSystem : public System
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void Update(float dt) override;
};

} // namespace fizzmere::board
