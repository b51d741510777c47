#pragma once

#include <functional>
#include <string>

namespace fizzmere::board {

/// A cell coordinate, or a step between cells. Upward is +y.
struct Point
{
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x, int y) : x(x), y(y) {}
    constexpr Point(int both) : x(both), y(both) {}

    /// A quarter turn clockwise.
    Point Rotate() const;
    float Length() const;
    std::string ToString() const;

    bool operator==(const Point&) const = default;
};

// Coordinates come from level files, so these wrap instead of overflowing.
Point operator+(Point a, Point b);
Point operator-(Point a, Point b);
Point operator-(Point point);
Point operator*(Point a, Point b);

/// Truncates toward zero. A zero divisor gives 0 in that coordinate.
Point operator/(Point a, Point b);

} // namespace fizzmere::board

template <>
struct std::hash<fizzmere::board::Point>
{
    std::size_t operator()(fizzmere::board::Point point) const
    {
        return static_cast<std::size_t>(point.x) * 31 + static_cast<std::size_t>(point.y);
    }
};
