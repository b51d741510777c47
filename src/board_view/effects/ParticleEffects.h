#pragma once

#include "board/rules/components/Colorable.h"
#include "board_view/effects/SpawnedEffect.h"
#include "engine/animation/AnimationCurve.h"

// The effects that play particles: bursts, coloured bursts and things that burst into particles.

namespace fizzmere {
class Material;
class ParticleEmitter;
} // namespace fizzmere

namespace fizzmere::board_view {

/// Plays its particles and lasts as long as they do.
class ParticleEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<ParticleEffect>& type);

    Weak<ParticleEmitter> particles;

protected:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// The same behaviour under a second class name, which templates may use.
class AnimatingParticleEffect : public ParticleEffect
{};

/// A burst in the colour of parameter 0, a ColorType. A colour without an entry keeps the material of the last use.
class ColoredParticleEffect : public ParticleEffect
{
public:
    struct ColorMaterial
    {
        board::ColorType color = board::ColorType::Red;
        Ref<Material> material;
    };

    static void Describe(TypeBuilder<ColoredParticleEffect>& type);

    std::vector<ColorMaterial> colorMaterials;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// Something swells and then bursts into particles.
class ScaleAndPlayParticleEffect : public ParticleEffect
{
public:
    static void Describe(TypeBuilder<ScaleAndPlayParticleEffect>& type);

    Weak<SceneObject> scalePivot;
    AnimationCurve scaleCurve;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

} // namespace fizzmere::board_view
