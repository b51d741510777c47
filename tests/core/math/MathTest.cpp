/*
 * Pins the edge cases of the numeric helpers, colours and rectangles, where input out of range
 * gives a defined result instead of an error.
 */
#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/math/Scalar.h"

#include <gmock/gmock.h>

namespace fizzmere {
namespace {

TEST(Scalar, ConvertsToIntegersWithoutUndefinedCases)
{
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values out of range stop at
    // the nearest limit.
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {1e30, INT32_MAX}, {-INFINITY, INT32_MIN},
                                            {NAN, 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundToInt(value), expected) << value;
    EXPECT_EQ(TruncateToInt<std::int64_t>(0x1p63), INT64_MAX);
}

TEST(Scalar, WrapsAndInterpolates)
{
    EXPECT_EQ(Repeat(-1, 3), 2);
    EXPECT_EQ(PingPong(4, 3), 2);
    // Equal ends would otherwise mean a division by zero.
    EXPECT_EQ(InverseLerp(2, 2, 5), 0);
    // The factor 7 acts as 1.
    EXPECT_EQ(Lerp(Vector2(0, 2), Vector2(4, 4), 7), Vector2(4, 4));
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
    EXPECT_TRUE(Approximately(0, 0));
    EXPECT_FALSE(Approximately(1, 1.0001f));
}

TEST(Color, ReadsAndWritesHexadecimal)
{
    EXPECT_EQ(Color::TryParseHex("#ff8000").value().ToHex(), "FF8000FF");
    // Channels are clamped first: 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(Color(2, -1, 0.5f, 0).ToHex(), "FF008000");
    EXPECT_EQ(Color::TryParseHex("F00"), std::nullopt);
}

TEST(Rect, TouchingIsNotOverlapping)
{
    const Rect rect{0, 0, 2, 2};
    EXPECT_FALSE(rect.Overlaps({2, 0, 2, 2}));
    EXPECT_FALSE(rect.Contains({2, 1}));
}

} // namespace
} // namespace fizzmere
