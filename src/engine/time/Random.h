#pragma once

#include "core/math/Vector.h"

#include <cstdint>

namespace fizzmere {

/// The shared random source. It differs from run to run unless it is seeded. Main thread only.
class Random
{
public:
    static void Seed(std::uint64_t seed);

    static std::uint64_t Bits();

    /// From 0 to 1, both included.
    static float Value();

    /// From `min` up to but not including `max`; `min` when they are equal.
    static int Range(int min, int max);

    /// Both ends included.
    static float Range(float min, float max);

    static Vector2 InsideUnitCircle();
};

} // namespace fizzmere
