#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fizzmere {

// All of them start as zero, or as the identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix = glm::mat4;

/// Degrees, applied about z, then x, then y. Angles read back lie in [0, 360).
Quaternion FromEulerAngles(Vector3 degrees);
Vector3 ToEulerAngles(Quaternion rotation);

} // namespace fizzmere
