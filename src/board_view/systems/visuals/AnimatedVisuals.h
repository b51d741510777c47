#pragma once

#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "board_view/systems/visuals/VisualComponent.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere {
class Fiber;
class SkeletonPlayer;
class TrackEntry;
} // namespace fizzmere

namespace fizzmere::board_view {

/// Plays an animation when a hit lands.
class VisualHitSpine : public VisualComponent<board::Hittable>
{
public:
    Weak<SkeletonPlayer> spine;
    std::string idleAnimation;
    std::string hitAnimation;

private:
    void Bind(board::Hittable& hittable) override;
};

/// Rocks when a hit lands.
class VisualHittableShaker : public VisualComponent<board::Hittable>
{
public:
    Weak<SceneObject> shakePivot;
    AnimationCurve shakeCurve;
    float maxAngle = 0;

private:
    void Bind(board::Hittable& hittable) override;
    void Unbind() override;
    void Update() override;

    Ref<Fiber> animFiber;
};

/// Runs the opening forward while the fridge is hurt, and backward once it has healed.
class VisualFridge : public VisualComponent<board::Health>
{
public:
    Weak<SkeletonPlayer> spine;
    std::string openAnimation;

private:
    void Bind(board::Health& shown) override;
    void Unbind() override;
    void Update() override;
    bool IsOpen() const { return health->Hitpoints() < 2; }

    Weak<board::Health> health;
    Ref<TrackEntry> fridgeAnimation;
    float time = 0;
};

/// Fidgets in its can until the first hit knocks it out.
class VisualRat : public VisualComponent<board::Health>
{
public:
    Weak<SkeletonPlayer> spine;
    std::vector<std::string> idleAnimations;
    float minTimeBetweenIdles = 0;
    float maxTimeBetweenIdles = 0;

private:
    void Bind(board::Health& health) override;
    void Unbind() override;
    void Update() override;
    Routine Fidget();
    Routine ComeOut();

    Ref<Fiber> animFiber;
};

} // namespace fizzmere::board_view
