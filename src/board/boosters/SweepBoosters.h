#pragma once

#include "board/boosters/AnimatedBoosterLogic.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere::board {

/// A projectile crosses the board and hits what it passes. Nothing falls until it is through.
class SweepBoosterLogic : public AnimatedBoosterLogic
{
public:
    static void Describe(TypeBuilder<SweepBoosterLogic>& type);

    Routine Logic(Context context) override;

protected:
    struct Shape
    {
        /// From the top down, and not from left to right.
        bool isVertical = false;

        /// How many lines on either side of the target's it takes too.
        int reach = 0;
        bool hitsOncePerHitpoint = false;
    };

    explicit SweepBoosterLogic(Shape shape) : shape(shape) {}

private:
    int Along(Point cell) const { return shape.isVertical ? -cell.y : cell.x; }
    int Across(Point cell) const { return shape.isVertical ? cell.x : cell.y; }
    int Along(const Hittable& target) const;
    void FindTargets(const Context& context);
    void AimAt(const Context& context) const;
    void HitTargetsUpTo(Point projectileCell);

    Shape shape;

    /// Carries the start and the end, and is moved onto the target's line.
    Weak<SceneObject> projectileFrame;
    Weak<SceneObject> projectile;
    Weak<SceneObject> projectileStart;
    Weak<SceneObject> projectileEnd;
    AnimationCurve movementCurve;
    float movementDuration = 0;

    /// Those not yet hit, the nearest first.
    std::vector<Ref<Hittable>> targets;
};

class BoosterLogicClearHorizontal : public SweepBoosterLogic
{
public:
    BoosterLogicClearHorizontal() : SweepBoosterLogic(Shape{}) {}
};

class BoosterLogicClearVertical : public SweepBoosterLogic
{
public:
    BoosterLogicClearVertical() : SweepBoosterLogic(Shape{.isVertical = true}) {}
};

class BoosterLogicClear3Rows : public SweepBoosterLogic
{
public:
    BoosterLogicClear3Rows() : SweepBoosterLogic(Shape{.reach = 1, .hitsOncePerHitpoint = true}) {}
};

} // namespace fizzmere::board
