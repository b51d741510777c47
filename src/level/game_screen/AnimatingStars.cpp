/*
 * Hides the result's stars, then flies the earned ones in with sound, particles and a camera
 * shake. Initialize has to come before AnimateStars, as it records where each flight ends.
 * AnimateStars starts one Animate routine for each earned star on a runner of its own, and Hit
 * adds the shakes to that same runner.
 */
#include "level/game_screen/AnimatingStars.h"

#include "board_view/audio/SoundReference.h"
#include "core/math/Scalar.h"
#include "core/types/TypeRegistry.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "foundation/fibers/FiberRunner.h"
#include "level/data/LevelVisuals.h"
#include "ui/effects/CameraShaker.h"
#include "ui/effects/ColorPulsator.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::level {

// The field endPosition is left out because Initialize computes it from the star's place.
void AnimatingStars::RegisterTypes(TypeModule& module)
{
    module.Add<AnimatedStar>("AnimatingStars.AnimatedStar")
        .Field("star", &AnimatedStar::star)
        .Field("glow", &AnimatedStar::glow)
        .Field("start", &AnimatedStar::start)
        .Field("colorPulsator", &AnimatedStar::colorPulsator)
        .Field("starGlitter", &AnimatedStar::starGlitter)
        .Field("confetti", &AnimatedStar::confetti)
        .Field("normalSpriteName", &AnimatedStar::normalSpriteName)
        .Field("hardSpriteName", &AnimatedStar::hardSpriteName);
    module.Add<AnimatingStars>("AnimatingStars")
        .Base<Component>()
        .Field("starSound", &AnimatingStars::starSound)
        .Field("stars", &AnimatingStars::stars);
}

void AnimatingStars::Initialize(bool isHardLevel)
{
    for (AnimatedStar& slot : stars)
    {
        // Read before any flight: once a star is moving, its local position is no longer its
        // resting place.
        slot.endPosition = slot.star->Owner()->LocalPosition();
        slot.star->SetSpriteName(isHardLevel ? slot.hardSpriteName : slot.normalSpriteName);
        slot.star->Owner()->SetActive(false);
    }
    Owner()->SetActive(false);
}

Routine AnimatingStars::AnimateStars(int count)
{
    Owner()->SetActive(true);
    runner = New<FiberRunner>(FiberBucket::Manual);
    // The flights and shakes live on this runner alone, so stopping the routine early has to end
    // them here.
    co_yield Fiber::OnExit{[this] { runner->Terminate(); }};
    starSound->sound.ResetSequential();

    const auto& visuals = LevelVisuals::Instance()->levelResultVisuals;
    // The delays count from a common start, since the flights run in parallel: the first star
    // waits 0, the second and third the two durations. A fourth would share the third's delay. The
    // count must not exceed the number of slots.
    const std::array delays{0.f, visuals.starAnimationDuration, visuals.starAnimationDuration2};
    std::vector<Routine> flights;
    for (int i = 0; i < count; ++i)
        flights.push_back(Animate(At(stars, i), delays[std::min(i, 2)]));
    runner->Run(FiberHelper::RunParallel(std::move(flights)));
    // Steps once at once, so that the flights begin in this frame and not in the next.
    runner->Step();
    while (!runner->IsDone())
    {
        co_yield NextFrame;
        runner->Step();
    }
}

// Takes the slot by value, because the routine is suspended and resumed long after the call that
// made it.
Routine AnimatingStars::Animate(AnimatedStar slot, float delay)
{
    co_yield FiberHelper::Wait(delay);
    const Weak<SceneObject> object = slot.star->Owner();
    object->SetActive(true);
    // Off during the flight, while the colour curve sets the star's colour, and on again after
    // landing.
    slot.colorPulsator->SetEnabled(false);

    const auto& visuals = LevelVisuals::Instance()->levelResultVisuals;
    // The hit is timed by its own delay and not by the star's arrival, so it has to be tuned
    // together with the move curve.
    co_yield FiberHelper::RunParallel(
        FiberHelper::RunDelayed(visuals.starHitDelay, [this, slot] { Hit(slot); }),
        FiberAnimation::MoveLocalTransform(object, slot.start->LocalPosition(), slot.endPosition, visuals.starMoveCurve,
                                           0),
        FiberAnimation::ScaleTransform(object, Vector3(0), Vector3(1), visuals.starScaleCurve, 0),
        FiberAnimation::Animate(0, visuals.starColorCurve, [slot](float t) { slot.star->SetColor(StarColor(t)); }),
        FiberAnimation::Animate(0, visuals.glowCurve, [slot](float alpha) { slot.glow->SetAlpha(alpha); }));
    slot.colorPulsator->SetEnabled(true);
}

void AnimatingStars::Hit(const AnimatedStar& slot)
{
    slot.starGlitter->Play();
    slot.confetti->Play();
    starSound->sound.PlaySequential();
    runner->Run(ui::CameraShaker::ShakeDecreasing(0.3f, 10, 20));
}

Color AnimatingStars::StarColor(float t)
{
    // Gives 0.5 at t = 0, 0.75 at 0.5 and 1 at 1; the clamp holds a curve that overshoots to 1.2
    // at 1.
    const float light = 0.5f + 0.5f * Clamp01(t);
    return {light, light, light, 0.5f};
}

} // namespace fizzmere::level
