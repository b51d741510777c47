#include "engine/animation/AnimationCurve.h"

#include "core/math/Lanes.h"
#include "engine/animation/CurveLanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The lanes' helpers are always inlined, so no call passes their vectors.
#pragma clang diagnostic ignored "-Wpsabi"

namespace fizzmere {
namespace {

/// Apart, so that evaluating a clamped curve, such as a particle's size or fade, calls nothing and needs no stack
/// frame.
[[gnu::noinline]] float WrappedTime(const AnimationCurve& curve, float time)
{
    const float start = curve.Keys().front().time;
    return start + WrapTime(time - start, curve.Duration() - start, curve.Wrap());
}

} // namespace

float WrapTime(float time, float length, WrapMode mode)
{
    if (length <= 0)
        return 0;
    if (mode == WrapMode::Clamp)
        return std::clamp(time, 0.0f, length);

    const float period = mode == WrapMode::Loop ? length : 2 * length;
    const float phase = std::clamp(time - std::floor(time / period) * period, 0.0f, period);
    return phase > length ? period - phase : phase;
}

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys, WrapMode wrap) : wrap(wrap)
{
    if (keys.empty())
        return;
    auto made = std::make_shared<Shape>();
    made->keys = std::move(keys);
    std::ranges::stable_sort(made->keys, {}, &CurveKey::time);
    const std::vector<CurveKey>& sorted = made->keys;
    // The cubic's terms, each by the same steps as it would take at a call, so that a value is the same to the bit.
    made->pieces.reserve(sorted.size() - 1);
    for (std::size_t at = 0; at + 1 < sorted.size(); ++at)
    {
        const CurveKey& from = sorted[at];
        const CurveKey& to = sorted[at + 1];
        Piece& piece = made->pieces.emplace_back();
        piece.span = to.time - from.time;
        piece.holds = std::isinf(from.outTangent) || std::isinf(to.inTangent);
        if (piece.holds)
            continue;
        const float rise = to.value - from.value;
        const float leaving = from.outTangent * piece.span;
        const float arriving = to.inTangent * piece.span;
        piece.linear = leaving;
        piece.square = 3 * rise - 2 * leaving - arriving;
        piece.cube = leaving + arriving - 2 * rise;
    }
    shape = std::move(made);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue)
{
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

const std::vector<CurveKey>& AnimationCurve::Keys() const
{
    static const std::vector<CurveKey> none;
    return shape ? shape->keys : none;
}

bool AnimationCurve::operator==(const AnimationCurve& other) const
{
    return wrap == other.wrap && (shape == other.shape || Keys() == other.Keys());
}

float AnimationCurve::Evaluate(float time) const
{
    if (!shape)
        return 0;
    if (wrap != WrapMode::Clamp)
        time = WrappedTime(*this, time);
    return ValueBefore(KeyAfter(time), time);
}

void AnimationCurve::Evaluate(std::span<const float> times, std::span<float> values) const
{
    if (!shape || wrap != WrapMode::Clamp)
    {
        std::ranges::transform(times, values.begin(), [this](float time) { return Evaluate(time); });
        return;
    }
    // Built for AVX too, as a whole. What it reads is copied first, since the compiler must otherwise take each
    // store for one that may change it.
    RunInLanes([&]() __attribute__((always_inline)) {
        const float* const timesFrom = times.data();
        float* const valuesTo = values.data();
        const std::size_t count = times.size();
        CurveLanes lanes(*this);
        std::size_t at = 0;
        for (; at + LaneCount <= count; at += LaneCount)
            StoreLanes(valuesTo + at, lanes.At(LoadLanes(timesFrom + at)));
        for (; at < count; ++at)
            valuesTo[at] = lanes.At(timesFrom[at]);
    });
}

const CurveKey* AnimationCurve::KeyAfter(float time) const
{
    // Most curves have two or three keys, which a plain walk finds sooner than a halving search; both give the same
    // key, and a time that is no number finds none.
    const std::vector<CurveKey>& keys = shape->keys;
    const CurveKey* const first = keys.data();
    const CurveKey* const end = first + keys.size();
    if (keys.size() > MostKeysToWalk)
        return std::ranges::upper_bound(first, end, time, {}, &CurveKey::time);
    const CurveKey* next = first;
    while (next != end && !(time < next->time))
        ++next;
    return next;
}

float AnimationCurve::ValueBefore(const CurveKey* next, float time) const
{
    const CurveKey* const first = shape->keys.data();
    if (next == first)
        return next->value;
    if (next == first + shape->keys.size())
        return next[-1].value;
    const CurveKey& from = next[-1];
    const Piece& piece = shape->pieces[static_cast<std::size_t>(next - first) - 1];
    if (piece.holds)
        return from.value;
    const float t = (time - from.time) / piece.span;
    return from.value + t * (piece.linear + t * (piece.square + t * piece.cube));
}

} // namespace fizzmere
