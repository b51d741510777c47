#include "core/math/Scalar.h"

namespace fizzmere {

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    const float eased = t * t * (3 - 2 * t);
    return to * eased + from * (1 - eased);
}

float Repeat(float value, float length)
{
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length)
{
    return length - std::abs(Repeat(value, length * 2) - length);
}

float MoveTowards(float current, float target, float maxStep)
{
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float DeltaAngle(float from, float to)
{
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t)
{
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    const float frequency = 2 / std::max(smoothTime, 0.0001f);
    const float decay = std::exp(-frequency * deltaTime);
    const float offset = current - target;
    const float drift = (velocity + frequency * offset) * deltaTime;
    const float nextOffset = (offset + drift) * decay;
    const bool overshot = offset * nextOffset < 0;
    velocity = overshot ? 0 : (velocity - frequency * drift) * decay;
    return overshot ? target : target + nextOffset;
}

bool Approximately(float a, float b)
{
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

} // namespace fizzmere
