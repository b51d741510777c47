#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

// The curves by which animations, effects and tweens move a value over time.

namespace fizzmere {

/// A point of a curve with its slopes, in value per second. An infinite slope holds the value until the next key.
struct CurveKey
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

/// How time goes on outside a span.
enum class WrapMode
{
    Clamp,
    Loop,
    PingPong,
};

/// Brings a time into 0..length.
float WrapTime(float time, float length, WrapMode mode);

/// A value over time: cubic pieces between keys. The default curve has no keys and is 0 everywhere.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys, WrapMode wrap = WrapMode::Clamp);

    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    /// Each value is the curve's at the time in the same place, as Evaluate gives it. Times that run one way, as the
    /// lives of an effect's particles do, mostly stay in the piece of the one before, which is tried first.
    void Evaluate(std::span<const float> times, std::span<float> values) const;

    /// In the order of time.
    const std::vector<CurveKey>& Keys() const;
    bool IsEmpty() const { return !shape; }

    /// The time of the last key, or 0 without keys.
    float Duration() const { return shape ? shape->keys.back().time : 0; }

    /// The value at a fraction of Duration().
    float EvaluateNormalized(float fraction) const { return Evaluate(fraction * Duration()); }

    WrapMode Wrap() const { return wrap; }

    /// By their keys and wrap alone: the pieces follow from the keys.
    bool operator==(const AnimationCurve& other) const;

private:
    friend class CurveLanes;

    /// Up to this many keys, a plain walk finds a time's piece sooner than a halving search.
    static constexpr std::size_t MostKeysToWalk = 8;

    /// The cubic from a key to the next, in powers of the fraction of the span between them. Worked out with the
    /// keys, since most curves are evaluated far more often than they are made.
    struct Piece
    {
        float span = 0;
        float linear = 0;
        float square = 0;
        float cube = 0;
        /// An infinite slope at either end holds the first key's value over the span.
        bool holds = false;
    };

    /// The keys, and the pieces between them: one fewer, or none.
    struct Shape
    {
        std::vector<CurveKey> keys;
        std::vector<Piece> pieces;
    };

    /// The first key later than the time, or the end.
    const CurveKey* KeyAfter(float time) const;
    /// Given that key.
    float ValueBefore(const CurveKey* next, float time) const;

    /// None without keys. A curve never changes once made, so its copies share it: an animation takes a copy of its
    /// curve each time it starts.
    std::shared_ptr<const Shape> shape;
    WrapMode wrap = WrapMode::Clamp;
};

} // namespace fizzmere
