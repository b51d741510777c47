/*
 * Eases, wraps and compares floats; PingPong folds what Repeat wraps.
 */
#include "core/math/Scalar.h"

namespace fizzmere {

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    const float eased = t * t * (3 - 2 * t);
    return to * eased + from * (1 - eased);
}

float Repeat(float value, float length)
{
    // Floor rounds down, so -1 with length 3 wraps to 2.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length)
{
    return length - std::abs(Repeat(value, length * 2) - length);
}

bool Approximately(float a, float b)
{
    // Scales with the larger value; near zero the smallest normal float takes over.
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

} // namespace fizzmere
