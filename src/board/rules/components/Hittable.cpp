/*
 * Checks a hit's type against the list and, if it is taken, raises Hitted at once, passing the
 * delay along as data.
 */
#include "board/rules/components/Hittable.h"

#include <algorithm>

namespace fizzmere::board {

bool Hittable::CanBeHitByHitType(HitType type) const
{
    return hitTypes.empty() || std::ranges::find(hitTypes, type, &HitTypeInfo::type) != hitTypes.end();
}

bool Hittable::HasMutipleHits(HitType type) const
{
    // An empty list takes every type but grants multiple hits to none.
    const auto found = std::ranges::find(hitTypes, type, &HitTypeInfo::type);
    return found != hitTypes.end() && found->multipleHits;
}

bool Hittable::Hit(Ref<Entity> attacker, HitType type, float time)
{
    if (!CanBeHitByHitType(type))
        return false;
    Hitted.Raise({this, type, time, std::move(attacker)});
    return true;
}

} // namespace fizzmere::board
