#pragma once
// How this layer marks Bullet collision objects: userIndex says what userPointer points at, userIndex2
// holds the kind bits the pair filter reads, userIndex3 the owning body's id (0 for none).
#include <cstdint>

namespace romp::tags {

inline constexpr int kBody = 1;      // userPointer is a Rigidbody
inline constexpr int kCollider = 2;  // userPointer is a Collider (static, or a trigger of a body)

inline constexpr int kStatic = 1 << 0;
inline constexpr int kKinematic = 1 << 1;
inline constexpr int kDynamic = 1 << 2;
inline constexpr int kTrigger = 1 << 3;

}  // namespace romp::tags
