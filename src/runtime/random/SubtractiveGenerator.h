#pragma once

#include <array>
#include <cstdint>

namespace fizzmere::runtime {

/// Knuth's subtractive generator. Recorded games replay from its sequence, so no detail of it may change.
class SubtractiveGenerator
{
public:
    /// Seeds from the engine's generator.
    SubtractiveGenerator();

    /// A seed and its negation give the same sequence.
    explicit SubtractiveGenerator(std::int32_t seed);

    /// In [0, 1).
    double NextDouble();

    /// In [0, 1]: the largest samples round to 1.
    float NextFloat() { return static_cast<float>(NextDouble()); }

    /// In [min, max), or min when they are equal. Always takes one sample; throws when min is above max.
    std::int32_t Range(std::int32_t min, std::int32_t max);

private:
    static constexpr int TableSize = 55;

    /// Indexed from one.
    std::array<std::int32_t, TableSize + 1> table{};
    int next = 0;
    int nextPartner = 21;
};

} // namespace fizzmere::runtime
