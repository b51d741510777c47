#include "board/rules/components/Health.h"

#include <algorithm>

namespace fizzmere::board {

void Health::SetHitpoints(int value)
{
    if (std::exchange(health, value) != value)
        HealthChanged.Raise(*this);
}

// Damage stops at zero: 5 on 3 hit points leaves 0. HealthChanged comes first, then Damaged, even
// for an amount of 0.
void Health::DoDamage(int amountOfDamage, bool damageByMerge)
{
    if (IsDead())
        return;
    SetHitpoints(std::max(0, health - amountOfDamage));
    Damaged.Raise(*this, damageByMerge);
}

} // namespace fizzmere::board
