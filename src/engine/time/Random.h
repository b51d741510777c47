#pragma once

#include "core/math/Vector.h"

#include <cstdint>
#include <string_view>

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

    /// A seed for a stream of its own, such as one attempt at a level. It depends only on the last `Seed` (or the
    /// start's entropy), `stream` and `index`, never on how many draws the shared source has given.
    static std::uint64_t SeedOf(std::string_view stream, std::uint64_t index);
};

} // namespace fizzmere
