/*
 * Turns a piece's hits and health into skeleton animations and a rocking pivot. Reactions to a hit
 * are put off with After until the time the hit carries, while the fridge and the rat follow the
 * hit points. The fibers are made in the manual bucket, and the Step calls in Update carry them
 * on.
 */
#include "board_view/systems/visuals/AnimatedVisuals.h"

#include "board_view/animation/SpineExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "runtime/collections/CollectionExtensions.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

void Rest(SkeletonPlayer& spine)
{
    spine.Tracks().ClearAll();
    SpineExtensions::SetToSetupPose(spine);
}

} // namespace

void VisualHitSpine::Bind(Hittable& hittable)
{
    Rest(*spine);
    Listen(hittable.Hitted, [this](const Hittable::HitInfo& hit) {
        After(hit.time, [this] {
            spine->Tracks().Set(0, hitAnimation, false);
            spine->Tracks().Queue(0, idleAnimation, false);
        });
    });
}

void VisualHittableShaker::Bind(Hittable& hittable)
{
    Listen(hittable.Hitted, [this](const Hittable::HitInfo& hit) {
        After(hit.time, [this] {
            animFiber = New<Fiber>(
                FiberAnimation::RotateTransform(shakePivot, Vector3(), Vector3(0, 0, maxAngle), shakeCurve, 0),
                FiberBucket::Manual);
        });
    });
}

// The swing may be cut off halfway, so the pivot is turned back by hand once the fiber is dropped.
void VisualHittableShaker::Unbind()
{
    animFiber = nullptr;
    shakePivot->SetLocalRotation({});
}

void VisualHittableShaker::Update()
{
    if (animFiber)
        animFiber->Step();
}

void VisualFridge::Bind(Health& shown)
{
    health = &shown;
    fridgeAnimation = SpineExtensions::PlayAnimation(*spine, 0, openAnimation, true, true);
    // A fridge bound with fewer than two hit points starts fully open instead of playing the
    // opening.
    time = IsOpen() ? fridgeAnimation->EndTime() : 0;

    // The animation loops so that it stays on its track, and its very end would show its start.
    spine->UpdatingLocals.Subscribe(
        this, [this] { fridgeAnimation->time = std::min(time, std::nextafter(fridgeAnimation->EndTime(), 0.0f)); });
    spine->Advance(0);
}

void VisualFridge::Unbind()
{
    spine->UpdatingLocals.UnsubscribeAll(this);
    fridgeAnimation = nullptr;
}

void VisualFridge::Update()
{
    if (!fridgeAnimation)
        return;

    const float dt = Time::DeltaTime();
    // With an end time of 1 and a dt of 0.1, opening stops at 0.9 and closing at 0.
    time = IsOpen() ? std::min(time + dt, fridgeAnimation->EndTime() - dt) : std::max(time - dt, 0.0f);
}

void VisualRat::Bind(Health& health)
{
    Rest(*spine);
    animFiber = New<Fiber>(Fidget(), FiberBucket::Manual);
    Listen(health.HealthChanged, [this](Health& changed) {
        // The fiber that ran Fidget is given ComeOut in its place, so no later idle takes the
        // track back.
        if (changed.Hitpoints() == 1)
            animFiber->Start(ComeOut());
    });
}

void VisualRat::Unbind()
{
    animFiber->Terminate();
}

void VisualRat::Update()
{
    if (animFiber)
        animFiber->Step();
}

Routine VisualRat::Fidget()
{
    while (true)
    {
        co_yield FiberHelper::Wait(Random::Range(minTimeBetweenIdles, maxTimeBetweenIdles));
        const std::string idle = runtime::CollectionExtensions::GetRandom(idleAnimations);
        // Waiting for the idle's end keeps the next pause from starting while it still plays.
        co_yield FiberHelper::Wait(spine->Tracks().Set(0, idle, false)->EndTime());
    }
}

Routine VisualRat::ComeOut()
{
    co_yield SpineExtensions::PlayUntilEvent(spine, "Can_Rat", "Loop_Start");
    co_yield SpineExtensions::PlayLoopBetweenEvents(spine, "Can_Rat", "Loop_Start", "Loop_End");
}

} // namespace fizzmere::board_view
