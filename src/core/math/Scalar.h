#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

// Small numeric helpers for floats and vectors: clamping, signs and interpolation.

namespace fizzmere {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float degreesToRadians = pi / 180;
inline constexpr float radiansToDegrees = 180 / pi;

/// Unlike std::clamp, safe when the bounds cross: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> lowest, std::type_identity_t<T> highest)
{
    return value < lowest ? lowest : (value > highest ? highest : value);
}

constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

/// 1 for zero too.
constexpr float Sign(float value)
{
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// For vectors and colours.
template <class T>
    requires std::is_class_v<T>
constexpr T LerpUnclamped(const T& from, const T& to, float t)
{
    return from + (to - from) * t;
}

template <class T>
    requires std::is_class_v<T>
constexpr T Lerp(const T& from, const T& to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where the value lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Like Lerp, easing in and out.
float SmoothStep(float from, float to, float t);

/// Wraps the value into 0..length.
float Repeat(float value, float length);

/// Bounces the value between 0 and length.
float PingPong(float value, float length);

/// Equal but for rounding errors.
bool Approximately(float a, float b);

template <std::floating_point T>
T RoundHalfToEven(T value)
{
    return std::nearbyint(value);
}

/// Truncates toward zero. Where a cast would be undefined, it gives the nearest limit, and 0 for NaN.
template <std::integral T = int>
constexpr T TruncateToInt(double value)
{
    using Limits = std::numeric_limits<T>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return value == value ? static_cast<T>(value) : 0;
}

/// Halves round to even.
template <std::integral T = int>
T RoundToInt(double value)
{
    return TruncateToInt<T>(RoundHalfToEven(value));
}

template <std::integral T = int>
T FloorToInt(double value)
{
    return TruncateToInt<T>(std::floor(value));
}

template <std::integral T = int>
T CeilToInt(double value)
{
    return TruncateToInt<T>(std::ceil(value));
}

constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace fizzmere
