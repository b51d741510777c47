/*
 * Enters the animation components into the module. Components such as the bone followers and
 * motion behaviours bring their names and fields along in Describe, while types without one are
 * named and described here. Two helper functions add the skeleton playback types and the template
 * exposers to the same module.
 */
#include "board_view/animation/RegisterBehaviourTypes.h"

#include "board_view/animation/BoneFollowers.h"
#include "board_view/animation/LaneAnimation.h"
#include "board_view/animation/LoadBytesTextureForRenderer.h"
#include "board_view/animation/MotionBehaviours.h"
#include "board_view/animation/RendererBehaviours.h"
#include "board_view/animation/SkeletonColors.h"
#include "board_view/animation/SkeletonPlayback.h"
#include "board_view/animation/SplinePiles.h"
#include "board_view/animation/TemplateExposers.h"
#include "board_view/animation/UIKeepAspectLayout.h"
#include "board_view/animation/WidgetBehaviours.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

void RegisterBehaviourTypes(TypeModule& module)
{
    module.Add<BoneSceneObjectEnabler, BoneFollower, BoneScaler>();
    // Declares no Describe of its own, so its name is given here, along with the base that holds
    // its skeleton and bone name.
    module.Add<BoneRotationFollower>("BoneRotationFollower").Base<BoneFollower>();

    module.Add<BounceAnimation, RotationAnimation, ScalePulsator, HoverAnimation, MovementAnimation, StepRotator,
               WaterBobbing, HandheldCamera>();
    // The names stand in the order of the enumerators, so a new one has to go in the same place in
    // both lists.
    module.Add<ScalePulsator::TimeDomain>("ScalePulsator.TimeDomain")
        .Names({"TimeSinceEnabled", "TimeSinceLevelLoaded"});

    module.Add<ColorGlow, TextAnimation, WidgetColorer>();
    module.Add<SortTransformChildrenByZ, ParticleFollower, PauseParticleSystem>();

    module.Add<SpineColorizer, SpineColorPulsator, SkeletonColorer, SplinePiles, LaneAnimation>();
    using Traveller = LaneAnimation::ParticleType;
    // min and max are left out because LaneAnimation computes them in OnStarted, which would
    // overwrite a configured value.
    module.Add<Traveller>("LaneAnimation.ParticleType")
        .Field("pivot", &Traveller::pivot)
        .Field("bounds", &Traveller::bounds)
        .Field("minTime", &Traveller::minTime)
        .Field("maxTime", &Traveller::maxTime)
        .Field("probability", &Traveller::probability);
    RegisterSkeletonPlaybackTypes(module);
    RegisterTemplateExposers(module);
    module.Add<UIKeepAspectLayout>();
    module.Add<LoadBytesTextureForRenderer>();
}

} // namespace fizzmere::board_view
