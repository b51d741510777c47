#pragma once

#include "core/routine/Routine.h"

// Shakes the screen for the big moments, such as the stars of a won level.

namespace fizzmere::ui {

class CameraShaker
{
public:
    /// Wobbles every UI camera, less and less, or with `reverse` more and more. However the routine ends, it puts the
    /// cameras back.
    static Routine ShakeDecreasing(float duration = 0.3f, float amount = 10, float tremor = 30, float phase = 0,
                                   bool reverse = false);

    static bool IsShaking();
};

} // namespace fizzmere::ui
