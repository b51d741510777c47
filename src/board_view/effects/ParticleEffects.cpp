/*
 * Runs effects whose length is set by a particle system: each starts its emitter and keeps its
 * routine alive for the emitter's total lifetime, so that the instance is not given back while
 * particles still show. The variants differ in what comes first, either a change of material or an
 * object that swells and vanishes.
 */
#include "board_view/effects/ParticleEffects.h"

#include "board_view/effects/EffectSteps.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace fizzmere::board_view {

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type)
{
    type.Name("ParticleEffect").Base<SpawnedEffect>().Field("particles", &ParticleEffect::particles);
}

Routine ParticleEffect::AnimationLogic(EffectParameters)
{
    return EffectSteps::PlayAndWaitOut(particles);
}

void ColoredParticleEffect::Describe(TypeBuilder<ColoredParticleEffect>& type)
{
    type.Name("ColoredParticleEffect")
        .Base<ParticleEffect>()
        .Field("colorMaterials", &ColoredParticleEffect::colorMaterials);
}

Routine ColoredParticleEffect::AnimationLogic(EffectParameters parameters)
{
    // StartEffect runs the first step itself, so this puts off the material and the burst until
    // the next frame.
    co_yield NextFrame;
    const auto color = At(parameters, 0).Get<board::ColorType>();
    if (const auto entry = std::ranges::find(colorMaterials, color, &ColorMaterial::color);
        entry != colorMaterials.end())
        particles->SetSharedMaterial(entry->material);
    // What PlayAndWaitOut does, in this routine: most hits show this burst.
    particles->Play();
    // The lifetime is read once. With 1 second and frames of 0.25, the loop waits four frames; a
    // lifetime of 0 ends the effect at once.
    for (float left = particles->TotalLifetime(); left > 0; left -= Time::DeltaTime())
        co_yield NextFrame;
}

void ScaleAndPlayParticleEffect::Describe(TypeBuilder<ScaleAndPlayParticleEffect>& type)
{
    type.Name("ScaleAndPlayParticleEffect")
        .Base<ParticleEffect>()
        .Field("scalePivot", &ScaleAndPlayParticleEffect::scalePivot)
        .Field("scaleCurve", &ScaleAndPlayParticleEffect::scaleCurve);
}

Routine ScaleAndPlayParticleEffect::AnimationLogic(EffectParameters)
{
    // The last run left the pivot switched off.
    scalePivot->SetActive(true);
    co_yield EffectSteps::PopIn(scalePivot, scaleCurve);
    scalePivot->SetActive(false);
    co_yield EffectSteps::PlayAndWaitOut(particles);
}

} // namespace fizzmere::board_view
