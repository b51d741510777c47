#pragma once

#include "board/rules/Point.h"
#include "board/rules/components/Hittable.h"

#include <functional>
#include <vector>

namespace fizzmere::board {

/// What an entity strikes when it attacks, relative to its own cell.
class Attacker : public LogicComponent<Attacker>
{
public:
    enum class AttackTargetType
    {
        Point,
        HorizontalLine,
        VerticalLine,

        /// The attacker itself, and every plain piece and cage of its colour.
        AllOfColor,
        All,
    };

    struct AttackTarget
    {
        AttackTargetType type = AttackTargetType::Point;
        Point point;
    };

    struct AttackArea
    {
        HitType type = HitType::Cluster;
        std::vector<AttackTarget> targets;

        /// The area also fires when a hit set the attack off.
        bool attackOnHit = false;
        float delay = 0;
    };

    /// With whether a hit set the attack off, and the seconds until it starts.
    Event<Attacker&, bool, float> Attacked;

    /// For every element that is struck, whether it takes the hit or not, with the seconds until the hit lands.
    Event<Attacker&, Hittable&, float> AttackHit;
    Event<Attacker&> AttackFinished;

    std::vector<AttackArea> areas;

    /// Set on a power piece that joins a combination: its own power areas do not fire.
    bool powerAttackDisabled = false;

    void Attack(float time, bool fromHit) { Attacked.Raise(*this, fromHit, time); }

    /// Visits the targets of the areas that fire, in order.
    void IterateTargets(bool fromHit, const std::function<void(const AttackArea&, const AttackTarget&)>& visit) const;

    void Clone(const Attacker& source) override;

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override;
};

/// Makes its entity attack once, without a tap.
class AutoAttacker : public LogicComponent<AutoAttacker>
{
public:
    bool hasFired = false;
    bool fromAttackPieceCreator = false;
};

/// Turns every piece that its entity strikes into a new piece, which then fires by itself.
class AttackHitPieceCreator : public LogicComponent<AttackHitPieceCreator>
{
public:
    EntityType typeToCreate;

    void Clone(const AttackHitPieceCreator& source) override { typeToCreate = source.typeToCreate; }
};

} // namespace fizzmere::board
