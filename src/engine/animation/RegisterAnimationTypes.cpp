/*
 * Describes the animation types to a module, so that clips can be read and written by field name.
 */
#include "engine/animation/RegisterAnimationTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/animation/ClipPlayer.h"

namespace fizzmere {

void RegisterAnimationTypes(TypeModule& module)
{
    // Its name and fields come from ClipPlayer::Describe.
    module.Add<ClipPlayer>();
    module.Add<AnimationCurve>("AnimationCurve");
    // In the order of the enum's values.
    module.Add<WrapMode>("WrapMode").Names({"Clamp", "Loop", "PingPong"});
    module.Add<Clip>("Clip")
        .Field("name", &Clip::name)
        .Field("wrap", &Clip::wrap)
        .Field("curves", &Clip::curves)
        .Field("events", &Clip::events);
    module.Add<ClipEvent>("ClipEvent")
        .Field("time", &ClipEvent::time)
        .Field("method", &ClipEvent::method)
        .Field("argument", &ClipEvent::argument);
}

} // namespace fizzmere
