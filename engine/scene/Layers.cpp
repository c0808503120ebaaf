/*
 * Keeps the layer names in one shared table built on first use. Names become indices by linear
 * search, and masks are built from those indices.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace romp {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  // The engine's own layers; the game names the rest at start.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "IgnoreRaycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Platform";
    n[9] = "Joystick";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this test an empty name would match the first of
  // them, index 3 in the initial table.
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < kCount; ++i) {
    if (n[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Names()[static_cast<size_t>(layer)];
}

bool Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives -1, which Bit turns into 0. With the initial names, "Water" and "UI"
  // give 0x10 | 0x20 = 0x30.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace romp
