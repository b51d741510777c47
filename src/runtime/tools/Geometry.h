#pragma once

#include "core/math/Rect.h"
#include "core/math/Vector.h"

#include <iterator>
#include <span>

// Angles and rectangle corners, as the UI and effects place things.

namespace fizzmere::runtime {

namespace MathExtensions {

/// Counter-clockwise from the positive x axis, from 0 to 360.
float DirectionToDegrees(Vector2 direction);

} // namespace MathExtensions

/// The y axis points up.
namespace RectExtensions {

inline Vector2 TopLeft(const Rect& rect)
{
    return {rect.XMin(), rect.YMax()};
}
inline Vector2 TopRight(const Rect& rect)
{
    return rect.Max();
}
inline Vector2 BottomLeft(const Rect& rect)
{
    return rect.Min();
}
inline Vector2 BottomRight(const Rect& rect)
{
    return {rect.XMax(), rect.YMin()};
}

} // namespace RectExtensions

namespace RectUtils {

/// The smallest rectangle around all of them; the zero rectangle for none.
Rect GetBounds(std::span<const Rect> rects);

} // namespace RectUtils

namespace Vector2Extensions {

/// The unit vector a quarter turn counter-clockwise; zero for a vector too short to have a direction.
Vector2 GetNormal(Vector2 vector);

} // namespace Vector2Extensions

} // namespace fizzmere::runtime
