#pragma once
// The engine's basic value types: metres, seconds and degrees throughout.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace romp {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat kIdentityQuat{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace romp
