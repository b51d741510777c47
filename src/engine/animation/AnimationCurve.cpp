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

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys, WrapMode wrap) : keys(std::move(keys)), wrap(wrap)
{
    std::ranges::stable_sort(this->keys, {}, &CurveKey::time);
    if (this->keys.size() < 2)
        return;
    // The cubic's terms, each by the same steps as it would take at a call, so that a value is the same to the bit.
    auto made = std::make_shared<std::vector<Piece>>();
    made->reserve(this->keys.size() - 1);
    for (std::size_t at = 0; at + 1 < this->keys.size(); ++at)
    {
        const CurveKey& from = this->keys[at];
        const CurveKey& to = this->keys[at + 1];
        Piece& piece = made->emplace_back();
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
    pieces = std::move(made);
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

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty())
        return 0;
    if (wrap != WrapMode::Clamp)
        time = WrappedTime(*this, time);
    return ValueBefore(KeyAfter(time), time);
}

void AnimationCurve::Evaluate(std::span<const float> times, std::span<float> values) const
{
    if (keys.empty() || wrap != WrapMode::Clamp)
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
    const CurveKey* const first = keys.data();
    if (next == first)
        return next->value;
    if (next == first + keys.size())
        return next[-1].value;
    const CurveKey& from = next[-1];
    const Piece& piece = (*pieces)[static_cast<std::size_t>(next - first) - 1];
    if (piece.holds)
        return from.value;
    const float t = (time - from.time) / piece.span;
    return from.value + t * (piece.linear + t * (piece.square + t * piece.cube));
}

} // namespace fizzmere
