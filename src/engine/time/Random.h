#pragma once

#include "core/math/Vector.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace fizzmere {

/// The shared random source. It differs from run to run unless it is seeded. Main thread only.
class Random
{
public:
    static void Seed(std::uint64_t seed);

    static std::uint64_t Bits();
    /// As many draws of Bits as it holds, in their order, for work that draws many at once.
    static void Fill(std::span<std::uint64_t> bits);

    /// From 0 to 1, both included.
    static float Value() { return ValueOf(Bits()); }

    /// From `min` up to but not including `max`; `min` when they are equal.
    static int Range(int min, int max) { return RangeOf(Bits(), min, max); }

    /// Both ends included.
    static float Range(float min, float max) { return RangeOf(Bits(), min, max); }

    /// What Value and the Ranges give for a draw of Bits.
    static float ValueOf(std::uint64_t bits)
    {
        constexpr std::uint64_t largest = (1 << 24) - 1;
        return static_cast<float>(bits & largest) / static_cast<float>(largest);
    }
    static int RangeOf(std::uint64_t bits, int min, int max)
    {
        const std::int64_t span = std::int64_t{max} - min;
        const auto draw = static_cast<std::int64_t>(bits >> 1);
        if (span == 0)
            return min;
        return static_cast<int>(span > 0 ? min + draw % span : min - draw % -span);
    }
    static float RangeOf(std::uint64_t bits, float min, float max) { return min + (max - min) * ValueOf(bits); }

    static Vector2 InsideUnitCircle();

    /// A seed for a stream of its own, such as one attempt at a level. It depends only on the last `Seed` (or the
    /// start's entropy), `stream` and `index`, never on how many draws the shared source has given.
    static std::uint64_t SeedOf(std::string_view stream, std::uint64_t index);
};

} // namespace fizzmere
