/*
 * Produces a repeatable sequence from a table of 55 integers. The constructor fills the table from
 * the seed and stirs it four times; each sample then subtracts one entry from another, stores the
 * difference back and scales it to a fraction. A range uses one such sample.
 */
#include "runtime/random/SubtractiveGenerator.h"

#include "core/Error.h"
#include "engine/time/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace fizzmere::runtime {

namespace {

constexpr std::int32_t Modulus = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t SeedBase = 161803398;

/// Large seeds overflow here, and the sequence depends on how they wrap.
std::int32_t SubtractModular(std::int32_t a, std::int32_t b)
{
    const auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    return difference < 0 ? difference + Modulus : difference;
}

} // namespace

SubtractiveGenerator::SubtractiveGenerator() : SubtractiveGenerator(Random::Range(0, Modulus)) {}

SubtractiveGenerator::SubtractiveGenerator(std::int32_t seed)
{
    // The lowest int has no positive counterpart, so abs would overflow; it shares the sequence of
    // the seed Modulus instead.
    const std::int32_t magnitude = seed == std::numeric_limits<std::int32_t>::min() ? Modulus : std::abs(seed);
    std::int32_t previous = SeedBase - magnitude;
    std::int32_t current = 1;
    table[TableSize] = previous;
    for (int i = 1; i < TableSize; ++i)
    {
        // 21 and 55 have no common factor, so this reaches each slot from 1 to 54 once: 21, 42,
        // then 63 % 55 = 8.
        table[21 * i % TableSize] = current;
        previous = std::exchange(current, SubtractModular(previous, current));
    }

    for (int round = 0; round < 4; ++round)
    {
        // Works in place, so the order counts: at i = 25 the partner is slot 1, which this round
        // has already changed.
        for (int i = 1; i <= TableSize; ++i)
            table[i] = SubtractModular(table[i], table[1 + (i + 30) % TableSize]);
    }
}

double SubtractiveGenerator::NextDouble()
{
    next = next % TableSize + 1;
    nextPartner = nextPartner % TableSize + 1;
    // The cap keeps the quotient below 1, as a difference equal to Modulus would give exactly 1.
    table[next] = std::min(SubtractModular(table[next], table[nextPartner]), Modulus - 1);
    return table[next] * (1.0 / Modulus);
}

std::int32_t SubtractiveGenerator::Range(std::int32_t min, std::int32_t max)
{
    if (min > max)
        throw Error(ErrorKind::ArgumentOutOfRange, fmt::format("The minimum {} is above the maximum {}.", min, max));
    // Widened before subtracting, because the span of two ints can reach 4294967295.
    const auto span = static_cast<double>(std::int64_t{max} - min);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(NextDouble() * span));
}

} // namespace fizzmere::runtime
