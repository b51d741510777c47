#pragma once

#include "board/ecs/EngineBehaviourSystem.h"
#include "core/math/Color.h"
#include "core/routine/Routine.h"

namespace fizzmere::board_view {

/// A system that points at pieces by making their sprites flash.
class BlinkingSystem : public board::EngineBehaviourSystem
{
public:
    static void Describe(TypeBuilder<BlinkingSystem>& type);

    float blinkDuration = 0;
    int blinkCount = 0;

    /// Added to the picture at the ends of a blink, and in its middle.
    Color sourceColor;
    Color destColor;

protected:
    /// However it ends, the sprites look as they did before.
    Routine BlinkEntity(board::EntityList pieces);
};

} // namespace fizzmere::board_view
