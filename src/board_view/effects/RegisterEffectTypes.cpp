/*
 * Makes the effect classes known to the type system, together with the structs nested in their
 * fields. Most classes carry a Describe that gives their name, base and fields, so listing them is
 * enough. The types that have none of their own are named and described here by hand. A new effect
 * class needs an entry here as well as its Describe.
 */
#include "board_view/effects/RegisterEffectTypes.h"

#include "board_view/effects/AmbientEffects.h"
#include "board_view/effects/BonusDropCollectedEffect.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/FlightEffects.h"
#include "board_view/effects/MagicEffect.h"
#include "board_view/effects/ParticleEffects.h"
#include "board_view/effects/ReplayFingerEffect.h"
#include "board_view/effects/ScreenEffects.h"
#include "board_view/effects/SplineMesh.h"
#include "board_view/effects/TextEffects.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

void RegisterEffectTypes(TypeModule& module)
{
    module.Add<EffectPoolSettings, SplineMesh, SpawnedEffect, GroupEffect>();

    module.Add<ParticleEffect, ColoredParticleEffect, ScaleAndPlayParticleEffect>();
    // The Describe that this class inherits builds a ParticleEffect, so its own name and base are
    // given here. It adds no fields.
    module.Add<AnimatingParticleEffect>("AnimatingParticleEffect").Base<ParticleEffect>();
    // The element type of `colorMaterials`, which ColoredParticleEffect describes as a field.
    module.Add<ColoredParticleEffect::ColorMaterial>("ColoredParticleEffect.ColorMaterial")
        .Field("color", &ColoredParticleEffect::ColorMaterial::color)
        .Field("material", &ColoredParticleEffect::ColorMaterial::material);

    module.Add<AftermathMovesTrailEffect, HittableSpawnerEntityMovementEffect, QueenFireballEffect, RocketEffect>();

    // An abstract class without a Describe. SplashEffect names it as its base.
    module.Add<AnimatingEffect>("AnimatingEffect").Base<Component>();
    module.Add<CompanionFlyOut, LeavesEffect, VignetteEffect, SplashEffect, ReplayFingerEffect>();

    module.Add<GameMessageEffect, DriftingPointsEffect, HotStreakEffect, SummaryPointsEffect>();

    module.Add<MagicEffect, MagicRayEffect>();
    // The strings are the registered names and need not match the members: these two begin with a
    // capital where the members do not. Renaming a member must leave its string alone.
    module.Add<MagicEffect::ColorSpriteName>("MagicEffect.ColorSpriteName")
        .Field("SpriteName", &MagicEffect::ColorSpriteName::spriteName)
        .Field("ColorType", &MagicEffect::ColorSpriteName::colorType);

    module.Add<BonusDropCollectedEffect, FortuneCatSettings>();
    module.Add<EffectSpawner, ScrollingResourceQuad, SkyBackground, SpineLookAt>();
    using Spawner = EffectSpawner::Spawner;
    module.Add<Spawner>("EffectSpawner.Spawner")
        .Field("Effect", &Spawner::effect)
        .Field("spawnLocation", &Spawner::spawnLocation)
        .Field("minFrequency", &Spawner::minFrequency)
        .Field("maxFrequency", &Spawner::maxFrequency);
    module.Add<SkyBackground::Layer>("SkyBackground.Layer")
        .Field("transform", &SkyBackground::Layer::transform)
        .Field("moveFactor", &SkyBackground::Layer::moveFactor);
}

} // namespace fizzmere::board_view
