/*
 * Computes angles, bounds and normals with independent functions that keep no state.
 */
#include "runtime/tools/Geometry.h"

#include "core/math/Scalar.h"

#include <numeric>

namespace fizzmere::runtime {

float MathExtensions::DirectionToDegrees(Vector2 direction)
{
    const float degrees = std::atan2(direction.y, direction.x) * radiansToDegrees;
    // atan2 gives -180 to 180 degrees, so straight down, (0, -1), comes out as -90 and is returned
    // as 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

Rect RectUtils::GetBounds(std::span<const Rect> rects)
{
    if (rects.empty())
        return {};
    // The sum starts from the first rectangle, as starting from a zero one could draw the origin
    // into the bounds.
    return std::accumulate(rects.begin() + 1, rects.end(), rects.front(), std::mem_fn(&Rect::Union));
}

Vector2 Vector2Extensions::GetNormal(Vector2 vector)
{
    return Normalized(Vector2(-vector.y, vector.x));
}

} // namespace fizzmere::runtime
