#pragma once
// The 32 named layers of scene objects, and masks made from their names.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace romp {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int UI = 5;

  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  // Names a free layer (or renames one); returns false for a bad index.
  static bool SetName(int layer, std::string name);
  // The bits of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
  static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace romp
