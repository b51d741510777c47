/*
 * Scales one sample of the seeded generator to a float range, taking that sample even when the
 * range is empty.
 */
#include "runtime/random/SeededRandom.h"

namespace fizzmere::runtime {

float SeededRandom::RangeFloat(float min, float max)
{
    const float draw = GetNextFloat();
    return min >= max ? min : (max - min) * draw + min;
}

Ref<IRandom> SeededRandomFactory::MakeRandom(int seed)
{
    return New<SeededRandom>(seed);
}

} // namespace fizzmere::runtime
