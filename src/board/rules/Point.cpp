/*
 * Does componentwise arithmetic on cell coordinates through one 64-bit helper.
 */
#include "board/rules/Point.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace fizzmere::board {

namespace {

// Sums, products and quotients of two ints fit in 64 bits, so the operation itself cannot
// overflow; the cast back to int does the wrapping. INT_MAX + 1 comes out as INT_MIN.
template <class Operation>
Point Combine(Point a, Point b, Operation operation)
{
    return {static_cast<int>(operation(std::int64_t{a.x}, std::int64_t{b.x})),
            static_cast<int>(operation(std::int64_t{a.y}, std::int64_t{b.y}))};
}

} // namespace

// Up, (0, 1), becomes (1, 0) * (1, -1) = (1, 0), which is right.
Point Point::Rotate() const
{
    return Point(y, x) * Point(1, -1);
}

float Point::Length() const
{
    return std::sqrt(static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

std::string Point::ToString() const
{
    return fmt::format("x = {}, y = {}", x, y);
}

Point operator+(Point a, Point b)
{
    return Combine(a, b, std::plus());
}

Point operator-(Point a, Point b)
{
    return Combine(a, b, std::minus());
}

Point operator-(Point point)
{
    return Point() - point;
}

Point operator*(Point a, Point b)
{
    return Combine(a, b, std::multiplies());
}

Point operator/(Point a, Point b)
{
    return Combine(a, b, [](std::int64_t dividend, std::int64_t divisor) { return divisor ? dividend / divisor : 0; });
}

} // namespace fizzmere::board
