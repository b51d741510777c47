#include "engine/animation/AnimationCurve.h"

#include "tests/support/Allocations.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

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

TEST(AnimationCurve, ACopyTakesNothingFromTheHeapAndIsEqualToWhatItCopied)
{
    const AnimationCurve original({{0, 1, 0, 2}, {0.5f, 3, -1, 1}, {1, 0}}, WrapMode::PingPong);
    AnimationCurve copy;
    const std::optional<int> allocations = CountAllocations([&] { copy = original; });
    EXPECT_EQ(allocations.value_or(0), 0);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.Keys(), original.Keys());
    for (const float time : {-0.5f, 0.25f, 0.75f, 1.5f})
        EXPECT_EQ(copy.Evaluate(time), original.Evaluate(time)) << time;

    EXPECT_EQ(AnimationCurve(original.Keys(), WrapMode::PingPong), original);
    EXPECT_NE(AnimationCurve(original.Keys()), original);
    EXPECT_NE(AnimationCurve::Linear(0, 1, 1, 0), AnimationCurve::Linear(0, 1, 1, 2));
    EXPECT_EQ(AnimationCurve(), AnimationCurve(std::vector<CurveKey>{}));
    EXPECT_TRUE(AnimationCurve().Keys().empty());
    EXPECT_EQ(AnimationCurve({{2, 4}}).Evaluate(0), 4);
}

// A few keys are walked and many are searched by halves; either way a time finds the piece between the keys around
// it, which a curve of those two keys alone evaluates the same, and a time that is no number finds the last key.
TEST(AnimationCurve, FindsThePieceAroundATimeAmongFewOrManyKeys)
{
    for (const int count : {3, 12})
    {
        std::vector<CurveKey> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back({static_cast<float>(i), static_cast<float>(i * i % 5), 0.5f * static_cast<float>(i), -1});
        const AnimationCurve curve(keys);
        for (float time = 0; time < static_cast<float>(count - 1); time += 0.25f)
        {
            const auto piece = static_cast<std::size_t>(time);
            EXPECT_EQ(curve.Evaluate(time), AnimationCurve({keys[piece], keys[piece + 1]}).Evaluate(time))
                << count << " keys at " << time;
        }
        EXPECT_EQ(curve.Evaluate(-1), keys.front().value) << count;
        EXPECT_EQ(curve.Evaluate(static_cast<float>(count)), keys.back().value) << count;
        EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), keys.back().value) << count;
    }
}

// Many times at once give what each gives alone, whichever way the times run and wherever they jump: the piece of
// the time before is tried first, and must not be kept when the next time lies outside it.
TEST(AnimationCurve, EvaluatesManyTimesAsEachAlone)
{
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    std::vector<CurveKey> manyKeys;
    for (int i = 0; i < 12; ++i)
        manyKeys.push_back({0.1f * static_cast<float>(i), static_cast<float>(i % 3), 1, -2});
    const AnimationCurve curves[] = {
        AnimationCurve({{0.2f, 1, 0, 3}, {0.5f, 0.25f, -1, Infinity}, {0.5f, 0.75f}, {0.9f, 0, 2, 2}}),
        AnimationCurve::EaseInOut(0, 1, 0.6f, 0),
        AnimationCurve(manyKeys),
        AnimationCurve(manyKeys, WrapMode::PingPong),
        AnimationCurve({{0.4f, 0.75f}}),
        AnimationCurve({{0.4f, 0.75f}}, WrapMode::Loop),
        AnimationCurve(),
    };
    std::vector<std::vector<float>> runs = {
        {1.2f, 1, 0.95f, 0.9f, 0.7f, 0.5f, 0.5f, 0.49f, 0.3f, 0.2f, 0.1f, 0, -0.5f},
        {-0.5f, 0, 0.2f, 0.35f, 0.5f, 0.6f, 0.9f, 2},
        {0.6f, 0.1f, 0.95f, NaN, 0.3f, -1, 0.45f, Infinity, 0.21f, -Infinity, 0.8f},
    };
    // The lives of many particles, which run down in small steps through every span and past both ends, with one
    // that is no number among them.
    std::vector<float>& lives = runs.emplace_back();
    for (int i = 0; i < 61; ++i)
        lives.push_back(1.1f - 0.02f * static_cast<float>(i));
    lives[37] = NaN;
    for (std::size_t curve = 0; curve < std::size(curves); ++curve)
        for (const std::vector<float>& times : runs)
        {
            std::vector<float> values(times.size());
            curves[curve].Evaluate(times, values);
            for (std::size_t at = 0; at < times.size(); ++at)
            {
                const float alone = curves[curve].Evaluate(times[at]);
                EXPECT_TRUE(std::bit_cast<std::uint32_t>(values[at]) == std::bit_cast<std::uint32_t>(alone) ||
                            (std::isnan(values[at]) && std::isnan(alone)))
                    << "curve " << curve << " at " << times[at] << ": " << values[at] << " against " << alone;
            }
        }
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
