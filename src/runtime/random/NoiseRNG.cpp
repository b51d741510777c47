/*
 * Makes random numbers by hashing a counter together with a seed, so a draw depends on those two
 * values and nothing else. A generator steps its counter once per draw, and the stateless
 * functions scale the hashed value to the type and range asked for.
 */
#include "runtime/random/NoiseRNG.h"

#include <cmath>
#include <limits>

namespace fizzmere::runtime {

std::uint32_t NoiseRNGMath::Value(std::uint32_t position, std::uint32_t seed)
{
    constexpr std::uint32_t Noise1 = 3039392029;
    constexpr std::uint32_t Noise2 = 1539494728;
    constexpr std::uint32_t Noise3 = 458671349;

    // The mixing relies on unsigned arithmetic, which wraps modulo 2^32; signed operands would
    // overflow.
    std::uint32_t x = position * Noise1 + seed;
    x ^= x >> 8;
    x += Noise2;
    x ^= x << 8;
    x *= Noise3;
    return x ^ (x >> 8);
}

double NoiseRNGMath::GetDoubleFromUint(std::uint32_t value)
{
    return value / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
}

int NoiseRNGMath::GetIntInRangeFromUint(std::uint32_t value, int min, int max)
{
    // Each result takes the interval that ends at it, which leaves none for the value 0.
    const double scaled = GetDoubleFromUint(value) * (static_cast<double>(max) - min) + min;
    // With min 0 and max 10, the value 0 scales to 0 and would give -1, which the outer max lifts
    // to 0; the largest value scales to 10 and gives 9.
    return static_cast<int>(std::max<double>(std::ceil(scaled) - 1, min));
}

float NoiseRNGMath::GetFloatInRangeFromUint(std::uint32_t value, float min, float max)
{
    return (max - min) * static_cast<float>(GetDoubleFromUint(value)) + min;
}

float NoiseRNG::GetNextFloat()
{
    return static_cast<float>(NoiseRNGMath::GetDoubleFromUint(GetNextValue()));
}

int NoiseRNG::Range(int min, int max)
{
    // Drawn before the range is looked at, so an empty range moves the sequence on as well.
    const std::uint32_t value = GetNextValue();
    return min < max ? NoiseRNGMath::GetIntInRangeFromUint(value, min, max) : min;
}

float NoiseRNG::RangeFloat(float min, float max)
{
    const std::uint32_t value = GetNextValue();
    return min >= max ? min : NoiseRNGMath::GetFloatInRangeFromUint(value, min, max);
}

Ref<IRandom> NoiseRNGFactory::MakeRandom(int seed)
{
    return New<NoiseRNG>(static_cast<std::uint32_t>(seed));
}

} // namespace fizzmere::runtime
