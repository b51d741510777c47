/*
 * Forwards each draw to the engine's global generator, so instances hold no state and share one
 * sequence.
 */
#include "runtime/random/EngineRandom.h"

#include "core/Error.h"
#include "engine/time/Random.h"

namespace fizzmere::runtime {

IRandom& EngineRandom::Default()
{
    static const Ref<EngineRandom> shared = New<EngineRandom>();
    return *shared;
}

float EngineRandom::GetNextFloat()
{
    return Random::Value();
}

int EngineRandom::Range(int min, int max)
{
    return Random::Range(min, max);
}

float EngineRandom::RangeFloat(float min, float max)
{
    return Random::Range(min, max);
}

Ref<IRandom> EngineRandomFactory::MakeRandom(int seed)
{
    // The generator is shared and is not seeded here, so another seed is refused rather than
    // ignored.
    if (seed != 0)
        throw Error(ErrorKind::Argument, "EngineRandom does not support seeds");
    return New<EngineRandom>();
}

} // namespace fizzmere::runtime
