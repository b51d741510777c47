#include "board/rules/components/Attacker.h"

namespace fizzmere::board {

void Attacker::IterateTargets(bool fromHit,
                              const std::function<void(const AttackArea&, const AttackTarget&)>& visit) const
{
    for (const AttackArea& area : areas)
    {
        if ((area.type == HitType::Power && powerAttackDisabled) || (fromHit && !area.attackOnHit))
            continue;
        for (const AttackTarget& target : area.targets)
            visit(area, target);
    }
}

void Attacker::CreateDefaultAreas()
{
    const auto at = [](int x, int y) { return AttackTarget{.point = {x, y}}; };
    areas = {
        {HitType::Cluster, {at(0, 0)}},
        {HitType::Neighbor, {at(1, 0), at(0, 1), at(-1, 0), at(0, -1)}},
        {HitType::Piece, {at(0, 0)}},
    };
}

void Attacker::CreateSevenSevenArea()
{
    constexpr int Reach = 3;
    AttackArea area{HitType::Power};
    for (int x = -Reach; x <= Reach; ++x)
    {
        for (int y = -Reach; y <= Reach; ++y)
            area.targets.push_back({.point = {x, y}});
    }
    areas.push_back(std::move(area));
}

void Attacker::RenewValues()
{
    Attacked.RemoveAll();
    AttackHit.RemoveAll();
    AttackFinished.RemoveAll();
    powerAttackDisabled = false;
}

void Attacker::Clone(const Attacker& source)
{
    areas = source.areas;
    powerAttackDisabled = source.powerAttackDisabled;
}

} // namespace fizzmere::board
