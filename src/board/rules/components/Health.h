#pragma once

#include "board/ecs/LogicComponent.h"
#include "core/object/Event.h"

namespace fizzmere::board {

/// The hit points of an element of the board.
/// An entity is removed in the step in which its hit points run out.
class Health : public LogicComponent<Health>
{
public:
    Event<Health&> HealthChanged;

    /// With whether a merge did the damage.
    Event<Health&, bool> Damaged;

    int Hitpoints() const { return health; }
    void SetHitpoints(int value);
    bool IsDead() const { return health < 1; }

    /// Does nothing to the dead.
    void DoDamage(int amountOfDamage, bool damageByMerge);

    void Clone(const Health& source) override { SetHitpoints(source.health); }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override
    {
        HealthChanged.RemoveAll();
        Damaged.RemoveAll();
        health = 1;
    }

private:
    int health = 1;
};

/// Regains a hit point after every turn without damage.
class Healable : public LogicComponent<Healable>
{
public:
    /// The hit points with which the entity came onto the board.
    int maxHealth = 0;

    void Clone(const Healable& source) override { maxHealth = source.maxHealth; }
};

} // namespace fizzmere::board
