#include "engine/animation/AnimationCurve.h"

#include "core/math/Lanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The lanes' helpers are always inlined, so no call passes their vectors.
#pragma clang diagnostic ignored "-Wpsabi"

namespace fizzmere {
namespace {

/// Up to this many keys, a plain walk finds a time's piece sooner than a halving search.
constexpr std::size_t MostKeysToWalk = 8;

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
        const Piece* const made = pieces ? pieces->data() : nullptr;
        // The span from the key before the latest time's next key up to that key, and what gives a value in it, held
        // apart from the curve so that they stay in registers. A time that is no number, or the infinite one, lies
        // outside every span and is looked up alone.
        constexpr float Infinity = std::numeric_limits<float>::infinity();
        const CurveKey* const first = keys.data();
        const CurveKey* const end = first + keys.size();
        float from = Infinity;
        float to = -Infinity;
        bool isCubic = false;
        float start = 0;
        float origin = 0;
        Piece piece;
        const auto valueAt = [&](float time) __attribute__((always_inline)) {
            if (time < from || !(time < to))
            {
                const CurveKey* const next = KeyAfter(time);
                from = next == first ? -Infinity : next[-1].time;
                to = next == end ? Infinity : next->time;
                isCubic = next != first && next != end && !made[next - first - 1].holds;
                origin = next == first ? next->value : next[-1].value;
                if (isCubic)
                {
                    start = next[-1].time;
                    piece = made[next - first - 1];
                }
            }
            if (!isCubic)
                return origin;
            const float t = (time - start) / piece.span;
            return origin + t * (piece.linear + t * (piece.square + t * piece.cube));
        };
        // Eight times that lie in different pieces, each in the piece after the last key that it has reached, as
        // KeyAfter finds it: before the first key its value, and past the last, or at no number, the last one's.
        const auto keyCount = static_cast<std::size_t>(end - first);
        const auto valuesAcross = [&](Lanes time) __attribute__((always_inline)) {
            Lanes value(first->value);
            Lanes keyTime(0.f);
            Lanes span(1.f);
            Lanes linear(0.f);
            Lanes square(0.f);
            Lanes cube(0.f);
            LaneWords cubic(0);
            for (std::size_t at = 0; at < keyCount; ++at)
            {
                const LaneWords reached = !(time < first[at].time);
                value = Select(reached, Lanes(first[at].value), value);
                if (at + 1 == keyCount || made[at].holds)
                {
                    cubic &= ~reached;
                    continue;
                }
                const Piece& next = made[at];
                cubic |= reached;
                keyTime = Select(reached, Lanes(first[at].time), keyTime);
                span = Select(reached, Lanes(next.span), span);
                linear = Select(reached, Lanes(next.linear), linear);
                square = Select(reached, Lanes(next.square), square);
                cube = Select(reached, Lanes(next.cube), cube);
            }
            const Lanes t = (time - keyTime) / span;
            return Select(cubic, value + t * (linear + t * (square + t * cube)), value);
        };

        // Eight at a time while all eight lie in the latest span, by the same steps as one alone. The first time finds
        // the first span.
        if (count == 0)
            return;
        valuesTo[0] = valueAt(timesFrom[0]);
        std::size_t at = 0;
        for (; at + LaneCount <= count; at += LaneCount)
        {
            const Lanes time = LoadLanes(timesFrom + at);
            if (__builtin_reduce_and(!(time < from) & (time < to)) == 0)
            {
                if (keyCount <= MostKeysToWalk)
                {
                    StoreLanes(valuesTo + at, valuesAcross(time));
                    // The next times mostly lie in the last one's span.
                    valuesTo[at + LaneCount - 1] = valueAt(timesFrom[at + LaneCount - 1]);
                }
                else
                    for (std::size_t each = at; each < at + LaneCount; ++each)
                        valuesTo[each] = valueAt(timesFrom[each]);
                continue;
            }
            if (!isCubic)
            {
                StoreLanes(valuesTo + at, Lanes(origin));
                continue;
            }
            const Lanes t = (time - start) / piece.span;
            StoreLanes(valuesTo + at, origin + t * (piece.linear + t * (piece.square + t * piece.cube)));
        }
        for (; at < count; ++at)
            valuesTo[at] = valueAt(timesFrom[at]);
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
