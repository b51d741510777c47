#pragma once

#include "core/object/Ref.h"

namespace fizzmere::runtime {

/// A source of chance. Every call takes exactly one draw, even over an empty range.
class IRandom : public virtual Object
{
public:
    /// In [0, 1].
    virtual float GetNextFloat() = 0;

    /// In [min, max).
    virtual int Range(int min, int max) = 0;

    /// In [min, max].
    virtual float RangeFloat(float min, float max) = 0;
};

class IRandomFactory : public virtual Object
{
public:
    virtual Ref<IRandom> MakeRandom(int seed) = 0;
};

} // namespace fizzmere::runtime
