#pragma once

#include "runtime/random/IRandom.h"

namespace fizzmere::runtime {

/// Draws from the engine's global generator.
class EngineRandom : public IRandom
{
public:
    /// The source of every helper that is given no other.
    static IRandom& Default();

    float GetNextFloat() override;
    int Range(int min, int max) override;
    float RangeFloat(float min, float max) override;
};

class EngineRandomFactory : public IRandomFactory
{
public:
    /// Throws for any seed but 0.
    Ref<IRandom> MakeRandom(int seed) override;
};

} // namespace fizzmere::runtime
