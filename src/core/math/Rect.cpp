/*
 * Tests, joins and prints rectangles by the edges derived from position and size.
 */
#include "core/math/Rect.h"

#include <fmt/format.h>

namespace fizzmere {

bool Rect::Contains(Vector2 point) const
{
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const
{
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
}

// An empty rectangle still counts as a point: joining a default one with (2, 2)-(3, 3) gives (0,
// 0)-(3, 3).
Rect Rect::Union(const Rect& other) const
{
    return FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

std::string Rect::ToString() const
{
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

} // namespace fizzmere
