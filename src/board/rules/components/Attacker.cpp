/*
 * Walks an attacker's areas and targets, and renews or copies its state.
 */
#include "board/rules/components/Attacker.h"

namespace fizzmere::board {

void Attacker::IterateTargets(bool fromHit,
                              const std::function<void(const AttackArea&, const AttackTarget&)>& visit) const
{
    for (const AttackArea& area : areas)
    {
        // A disabled power attack silences just the areas of type Power; the others still strike.
        if ((area.type == HitType::Power && powerAttackDisabled) || (fromHit && !area.attackOnHit))
            continue;
        for (const AttackTarget& target : area.targets)
            visit(area, target);
    }
}

// Drops the listeners but leaves the areas as they are.
void Attacker::RenewValues()
{
    Attacked.RemoveAll();
    AttackHit.RemoveAll();
    AttackFinished.RemoveAll();
    powerAttackDisabled = false;
}

// Listeners are not copied.
void Attacker::Clone(const Attacker& source)
{
    areas = source.areas;
    powerAttackDisabled = source.powerAttackDisabled;
}

} // namespace fizzmere::board
