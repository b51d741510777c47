#include "board_view/animation/RegisterBehaviourTypes.h"

#include "board_view/animation/BoneFollowers.h"
#include "board_view/animation/MotionBehaviours.h"
#include "board_view/animation/RendererBehaviours.h"
#include "board_view/animation/WidgetBehaviours.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::board_view {

void RegisterBehaviourTypes(TypeModule& module)
{
    module.Add<BoneSceneObjectEnabler, BoneFollower, BoneScaler>();
    module.Add<BoneRotationFollower>("BoneRotationFollower").Base<BoneFollower>();

    module.Add<BounceAnimation, RotationAnimation, ScalePulsator, HoverAnimation, MovementAnimation, StepRotator,
               WaterBobbing, HandheldCamera>();
    module.Add<ScalePulsator::TimeDomain>("ScalePulsator.TimeDomain")
        .Names({"TimeSinceEnabled", "TimeSinceLevelLoaded"});

    module.Add<ColorGlow, TextAnimation, WidgetColorer>();
    module.Add<SortTransformChildrenByZ, ParticleFollower, PauseParticleSystem>();
}

} // namespace fizzmere::board_view
