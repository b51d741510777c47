/*
 * Converts between Euler angles in degrees and quaternions. Both directions rely on the same
 * product, y * x * z, so a change to one needs the other changed too.
 */
#include "core/math/Vector.h"

namespace fizzmere {

Quaternion FromEulerAngles(Vector3 degrees)
{
    const Vector3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 ToEulerAngles(Quaternion rotation)
{
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine past 1, where asin gives NaN.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);

    // Looking straight along y, the two other angles share one axis; y takes it all.
    const bool locked = std::abs(sinX) > 0.99999f;
    const Vector3 radians(std::asin(sinX), locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]),
                          locked ? 0.0f : std::atan2(m[0][1], m[1][1]));

    // Tiny negatives become 0 instead of nearly 360; -90 becomes 270.
    const auto wrapped = [](float angle) { return angle < -1e-4f ? angle + 360 : std::max(0.0f, angle); };
    const Vector3 degrees = glm::degrees(radians);
    return {wrapped(degrees.x), wrapped(degrees.y), wrapped(degrees.z)};
}

} // namespace fizzmere
