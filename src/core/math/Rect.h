#pragma once

#include "core/math/Vector.h"

#include <string>

namespace fizzmere {

/// An axis-aligned rectangle that extends from (x, y) toward greater coordinates.
struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect FromCenter(Vector2 center, Vector2 size) { return FromPosition(center - size / 2.0f, size); }
    static Rect FromPosition(Vector2 min, Vector2 size) { return {min.x, min.y, size.x, size.y}; }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() / 2.0f; }

    // Each moves one edge and leaves the opposite one where it is.

    /// The minimum edges belong to the rectangle, the maximum ones do not.
    bool Contains(Vector2 point) const;

    /// Rectangles that only touch do not overlap.
    bool Overlaps(const Rect& other) const;

    Rect Union(const Rect& other) const;

    std::string ToString() const;

    bool operator==(const Rect&) const = default;
};

} // namespace fizzmere
