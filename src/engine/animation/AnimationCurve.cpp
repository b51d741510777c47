#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace fizzmere {
namespace {

float Interpolate(const CurveKey& from, const CurveKey& to, float time)
{
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent))
        return from.value;

    const float span = to.time - from.time;
    const float rise = to.value - from.value;
    const float leaving = from.outTangent * span;
    const float arriving = to.inTangent * span;
    const float t = (time - from.time) / span;
    return from.value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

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

    // The first key later than the time. Most curves have two or three keys, which a plain walk finds sooner than a
    // halving search; both give the same key, and a time that is no number finds none.
    constexpr std::size_t MostKeysToWalk = 8;
    const CurveKey* const first = keys.data();
    const CurveKey* const end = first + keys.size();
    const CurveKey* next = first;
    if (keys.size() <= MostKeysToWalk)
        while (next != end && !(time < next->time))
            ++next;
    else
        next = std::ranges::upper_bound(first, end, time, {}, &CurveKey::time);
    if (next == first)
        return next->value;
    if (next == end)
        return end[-1].value;
    return Interpolate(next[-1], *next, time);
}

} // namespace fizzmere
