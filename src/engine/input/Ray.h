#pragma once

#include "core/math/Vector.h"

namespace fizzmere {

/// A line from a point in one direction, along which taps find what they hit.
struct Ray
{
    Vector3 origin;
    Vector3 direction{0, 0, 1}; ///< Of length 1.

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

} // namespace fizzmere
