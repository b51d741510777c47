/*
 * Plays a magic piece going off as two effects that run side by side. The first recolours its
 * sprite, pops in, spawns a pooled ray for each target, and a second later spawns the explosion
 * without waiting for the rays. Each ray grows a spline mesh from its start to its target, plays
 * particles there, and then shrinks into the target. The ray's routine sets the drawn stretch
 * while its Update moves the start, and both go through Build, which leaves an unchanged mesh
 * alone.
 */
#include "board_view/effects/MagicEffect.h"

#include "board_view/audio/SoundReference.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/EffectSteps.h"
#include "board_view/effects/SplineMesh.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {
namespace {

// Counted from when the rays are sent. A ray takes 0.4 to 0.5 seconds to appear and then fires for
// 0.8, so it is still firing when the explosion spawns.
constexpr float SecondsUntilExplosion = 1;

/// Puts the rays behind the magic effect.
const Vector3 RayOffset{0, 0, 10};

} // namespace

void MagicEffect::Describe(TypeBuilder<MagicEffect>& type)
{
    type.Name("MagicEffect")
        .Base<SpawnedEffect>()
        .Field("rayStartLocation", &MagicEffect::rayStartLocation)
        .Field("sprite", &MagicEffect::sprite)
        .Field("colorSpriteNames", &MagicEffect::colorSpriteNames)
        .Field("scaleCurve", &MagicEffect::scaleCurve)
        .Field("scalePivot", &MagicEffect::scalePivot)
        .Field("sound", &MagicEffect::sound);
}

void MagicEffect::SetSpriteColor(board::ColorType color)
{
    for (const ColorSpriteName& entry : colorSpriteNames)
    {
        // The loop goes on after a match, so the last of several entries for one colour wins.
        if (entry.colorType == color)
            sprite->SetSpriteName(entry.spriteName);
    }
}

Routine MagicEffect::AnimationLogic(EffectParameters parameters)
{
    const auto strike = At(parameters, 0).Get<Parameters>();
    SetSpriteColor(strike.color);
    sound->Play();
    co_yield EffectSteps::PopIn(scalePivot, scaleCurve);

    for (const Vector3& target : strike.targets)
        SendRay(target);
    co_yield FiberHelper::Wait(SecondsUntilExplosion);
    EffectPool::Instance()->SpawnEffect(EffectNames::MagicExplodeEffect, Owner()->Position(), Owner()->Layer());
}

void MagicEffect::SendRay(Vector3 target) const
{
    const MagicRayEffect::Parameters parameters{.startTransform = rayStartLocation,
                                                .targetWorldPosition = target,
                                                .rayAppearDuration = 0.4f + 0.1f * Random::Value(),
                                                .rayFireDuration = 0.8f,
                                                .rayDisappearDuration = 0.2f};
    const Weak<SpawnedEffect> ray = EffectPool::Instance()->SpawnEffect(
        EffectNames::MagicRayEffect, rayStartLocation->Position(), Owner()->Layer(), {Any(parameters)});
    // Added to the local position that the spawn gave the ray, so its local x and y stay as they
    // were.
    ray->Owner()->SetLocalPosition(ray->Owner()->LocalPosition() + RayOffset);
}

Vector3 MagicRayEffect::Parameters::StartWorldPosition() const
{
    return startTransform ? startTransform->Position() : startWorldPosition;
}

void MagicRayEffect::Describe(TypeBuilder<MagicRayEffect>& type)
{
    type.Name("MagicRayEffect")
        .Base<SpawnedEffect>()
        .Field("mesh", &MagicRayEffect::mesh)
        .Field("rayHitEffect", &MagicRayEffect::rayHitEffect)
        .Field("sound", &MagicRayEffect::sound);
}

Routine MagicRayEffect::AnimationLogic(EffectParameters parameters)
{
    ray = At(parameters, 0).Get<Parameters>();
    // Stores a start point at once, so that the ray still has one after Update lets go of the
    // transform.
    ray->startWorldPosition = ray->StartWorldPosition();
    const Vector3 target = ray->targetWorldPosition;
    rayHitEffect->Stop();
    // The mesh works in its own space, so both ends are converted. Update and Build rely on there
    // being two nodes: 0 is the start, 1 the target.
    mesh->nodePositions = {mesh->Owner()->InverseTransformPoint(ray->StartWorldPosition()),
                           mesh->Owner()->InverseTransformPoint(target)};
    sound->Play();
    co_yield FiberAnimation::Animate(ray->rayAppearDuration, [this](float t) { Draw(0, t); });

    // The burst takes the ray's own z, not the target's, to stay at the ray's depth.
    rayHitEffect->Owner()->SetPosition({target.x, target.y, Owner()->Position().z});
    rayHitEffect->Play();
    co_yield FiberHelper::Wait(ray->rayFireDuration);

    // The tail runs to the target while the head stays there: at t = 0.25 the beam covers 0.25 to
    // 1 of the path. At t = 1 its length is 0, for which SplineMesh leaves the mesh empty.
    co_yield FiberAnimation::Animate(ray->rayDisappearDuration, [this](float t) { Draw(t, 1 - t); });
    ray.reset();
}

void MagicRayEffect::Update()
{
    // Between runs there is no ray, and the mesh must not be touched.
    if (!ray || !mesh)
        return;

    // A ray outlives its magic effect, whose instance may by then be going off somewhere else.
    if (ray->startTransform && ray->startTransform->IsActiveInHierarchy())
        ray->startWorldPosition = ray->startTransform->Position();
    else
        ray->startTransform = nullptr;

    At(mesh->nodePositions, 0) = mesh->Owner()->InverseTransformPoint(ray->StartWorldPosition());
    Build();
}

void MagicRayEffect::Draw(float position, float length)
{
    mesh->position = position;
    mesh->length = length;
    Build();
}

void MagicRayEffect::Build()
{
    // The comparison is exact. `built` outlives a run, so a reused instance skips the build if its
    // mesh already shows these values; a change to the mesh's width alone would not trigger one.
    const Built now{At(mesh->nodePositions, 0), At(mesh->nodePositions, 1), mesh->position, mesh->length};
    if (built == now)
        return;
    mesh->UpdateMesh();
    built = now;
}

} // namespace fizzmere::board_view
