#pragma once

#include "runtime/random/IRandom.h"

#include <cstdint>

namespace fizzmere::runtime {

namespace NoiseRNGMath {

/// The noise at any position of a seed's sequence. A signed seed counts by its bits.
std::uint32_t Value(std::uint32_t position, std::uint32_t seed);

/// In [0, 1].
double GetDoubleFromUint(std::uint32_t value);

/// In [min, max).
int GetIntInRangeFromUint(std::uint32_t value, int min, int max);

/// In [min, max].
float GetFloatInRangeFromUint(std::uint32_t value, float min, float max);

} // namespace NoiseRNGMath

/// A generator whose whole state is a seed and a counter.
class NoiseRNG : public IRandom
{
public:
    explicit NoiseRNG(std::uint32_t seed = 0) : seed(seed) {}

    std::uint32_t GetNextValue() { return NoiseRNGMath::Value(++position, seed); }

    float GetNextFloat() override;
    int Range(int min, int max) override;
    float RangeFloat(float min, float max) override;

private:
    std::uint32_t seed;
    std::uint32_t position = 0;
};

class NoiseRNGFactory : public IRandomFactory
{
public:
    Ref<IRandom> MakeRandom(int seed) override;
};

} // namespace fizzmere::runtime
