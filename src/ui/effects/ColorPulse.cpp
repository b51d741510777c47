/*
 * Turns elapsed time into a colour through a sine wave.
 */
#include "ui/effects/ColorPulse.h"

#include "core/math/Scalar.h"

namespace fizzmere::ui {

Color ColorPulse::At(float elapsed) const
{
    const float wave = 0.5f + 0.5f * std::sin(2 * pi * (elapsed * speed + phase));
    // At time 0 without a phase the wave is 0.5, which a bias of 2 lowers to 0.25.
    return Lerp(colorA, colorB, std::pow(wave, bias));
}

} // namespace fizzmere::ui
