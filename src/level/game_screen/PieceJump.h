#pragma once

#include "core/object/Object.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere::board {
class World;
}

namespace fizzmere::level {

/// Cheers a win: every piece hops, in a wave from the bottom left to the top right. The jump curve counts cells.
Routine JumpPieces(Ref<board::World> world, AnimationCurve jumpCurve, AnimationCurve scaleCurve,
                   float delayBetweenPieces);

} // namespace fizzmere::level
