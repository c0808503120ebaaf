#pragma once
// Which bone of a body a pose offset or an avatar slot is for: a small index. A body's own bone
// enumeration converts to it, so poses and avatars read `pose[MyBone::Head]`.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace romp {

struct BoneId {
  static constexpr size_t kMax = 16;  // bones one body may have; indices run 0..kMax-1

  std::uint8_t index = 0;

  constexpr BoneId() = default;
  constexpr explicit BoneId(std::uint8_t i) : index(i) {}
  // The bone whose index is the enumerator's value.
  template <class E>
  requires std::is_enum_v<E>
  constexpr BoneId(E bone) : index(static_cast<std::uint8_t>(bone)) {}  // NOLINT: converts on purpose

  friend constexpr bool operator==(BoneId, BoneId) = default;
  friend constexpr bool operator<(BoneId a, BoneId b) { return a.index < b.index; }
};

}  // namespace romp
