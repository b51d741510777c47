#pragma once

#include <vector>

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

    /// In the order of time.
    const std::vector<CurveKey>& Keys() const { return keys; }
    bool IsEmpty() const { return keys.empty(); }

    /// The time of the last key, or 0 without keys.
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }

    /// The value at a fraction of Duration().
    float EvaluateNormalized(float fraction) const { return Evaluate(fraction * Duration()); }

    WrapMode Wrap() const { return wrap; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<CurveKey> keys;
    WrapMode wrap = WrapMode::Clamp;
};

} // namespace fizzmere
