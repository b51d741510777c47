#pragma once

#include "runtime/random/IRandom.h"
#include "runtime/random/SubtractiveGenerator.h"

namespace fizzmere::runtime {

/// The same sequence for the same seed, on every machine.
class SeededRandom : public IRandom
{
public:
    explicit SeededRandom(int seed) : random(seed) {}

    float GetNextFloat() override { return random.NextFloat(); }
    int Range(int min, int max) override { return random.Range(min, max); }
    float RangeFloat(float min, float max) override;

private:
    SubtractiveGenerator random;
};

class SeededRandomFactory : public IRandomFactory
{
public:
    Ref<IRandom> MakeRandom(int seed) override;
};

} // namespace fizzmere::runtime
