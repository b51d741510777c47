#pragma once

#include "core/math/Lanes.h"
#include "engine/animation/AnimationCurve.h"

#include <cstddef>
#include <limits>

// Reads a curve eight times at once, for the particles' sizes and fades.

// Always inlined, as the lanes' own helpers are, so that no call passes their vectors.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wpsabi"

namespace fizzmere {

/// A curve's values eight times at a time, each as AnimationCurve::Evaluate gives it, for a loop that works in lanes
/// and takes the values where it needs them: a particle's size and fade over its life. Times that run one way mostly
/// stay in the span of the latest, which is tried first. The curve must outlive it.
class CurveLanes
{
public:
    /// One may be made of a curve without keys, and not asked.
    [[gnu::always_inline]] explicit CurveLanes(const AnimationCurve& curve)
        : curve(&curve),
          first(curve.shape ? curve.shape->keys.data() : nullptr),
          end(curve.shape ? first + curve.shape->keys.size() : nullptr),
          made(curve.shape ? curve.shape->pieces.data() : nullptr),
          keyCount(curve.shape ? curve.shape->keys.size() : 0),
          isConstant(keyCount == 1),
          clamps(curve.wrap == WrapMode::Clamp)
    {}

    /// The value at one time, which it remembers the span of.
    [[gnu::always_inline]] float At(float time)
    {
        if (isConstant)
            return first->value;
        if (!clamps)
            return curve->Evaluate(time);
        if (time < from || !(time < to))
            FindSpan(time);
        if (!isCubic)
            return origin;
        const float t = (time - start) / piece.span;
        return origin + t * (piece.linear + t * (piece.square + t * piece.cube));
    }

    /// Eight at once. Those that all lie in the latest span take its piece side by side; otherwise each takes the
    /// piece after the last key that it has reached, and the last of them gives the span to try next.
    [[gnu::always_inline]] Lanes At(Lanes time)
    {
        if (isConstant)
            return Lanes(first->value);
        if (clamps && __builtin_reduce_and(!(time < from) & (time < to)) != 0)
        {
            if (!isCubic)
                return Lanes(origin);
            const Lanes t = (time - start) / piece.span;
            return origin + t * (piece.linear + t * (piece.square + t * piece.cube));
        }
        Lanes values;
        if (clamps && keyCount <= AnimationCurve::MostKeysToWalk)
        {
            values = Across(time);
            values[LaneCount - 1] = At(time[LaneCount - 1]);
            return values;
        }
        for (std::size_t lane = 0; lane < LaneCount; ++lane)
            values[lane] = At(time[lane]);
        return values;
    }

private:
    using Piece = AnimationCurve::Piece;

    [[gnu::always_inline]] void FindSpan(float time)
    {
        constexpr float Infinity = std::numeric_limits<float>::infinity();
        const CurveKey* const next = curve->KeyAfter(time);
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

    /// Eight times that may lie in different pieces, each in the piece after the last key that it has reached, as
    /// KeyAfter finds it: before the first key its value, and past the last, or at no number, the last one's.
    [[gnu::always_inline]] Lanes Across(Lanes time) const
    {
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
    }

    const AnimationCurve* curve;
    const CurveKey* first;
    const CurveKey* end;
    const Piece* made;
    std::size_t keyCount;
    bool isConstant;
    bool clamps;
    /// The latest span, from the key before the latest time's next key up to that key, and what gives a value in it.
    /// A time that is no number, or the infinite one, lies in none and is looked up alone.
    float from = std::numeric_limits<float>::infinity();
    float to = -std::numeric_limits<float>::infinity();
    bool isCubic = false;
    float start = 0;
    float origin = 0;
    Piece piece;
};

} // namespace fizzmere

#pragma clang diagnostic pop
