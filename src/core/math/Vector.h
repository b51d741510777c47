#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The vectors, rotations and matrices of the game's positions, and the helpers on them.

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

/// The vector at length 1, or zero when it is too short to have a direction.
template <glm::length_t Size>
glm::vec<Size, float> Normalized(glm::vec<Size, float> vector)
{
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : glm::vec<Size, float>(0);
}

} // namespace fizzmere
