#include "engine/animation/AnimationCurve.h"

#include <gmock/gmock.h>

#include <limits>

namespace fizzmere {
namespace {

TEST(AnimationCurve, InterpolatesByItsTangents)
{
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 2, 1).EvaluateNormalized(0.25f), 0.15625f);

    const AnimationCurve steps({{1, 7}, {0, 5, 0, std::numeric_limits<float>::infinity()}});
    EXPECT_EQ(steps.Evaluate(0.99f), 5);
    EXPECT_EQ(steps.Evaluate(1), 7);
}

TEST(AnimationCurve, WrapsOnBothSidesOfItsKeys)
{
    const auto keys = AnimationCurve::Linear(1, 0, 3, 2).Keys();
    const struct
    {
        WrapMode mode;
        float before, after;
    } cases[] = {{WrapMode::Clamp, 0, 2}, {WrapMode::Loop, 1.5f, 0.5f}, {WrapMode::PingPong, 0.5f, 1.5f}};

    for (const auto& [mode, before, after] : cases)
    {
        EXPECT_FLOAT_EQ(AnimationCurve(keys, mode).Evaluate(0.5f), before);
        EXPECT_FLOAT_EQ(AnimationCurve(keys, mode).Evaluate(3.5f), after);
    }
}

} // namespace
} // namespace fizzmere
