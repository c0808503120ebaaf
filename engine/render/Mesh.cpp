#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>

namespace romp {
namespace {
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(gNextMeshId++) {
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_[0].position;
  for (const MeshVertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
  const Vec3 c = BoundsCenter();
  for (const MeshVertex& v : vertices_) radius_ = std::max(radius_, glm::length(v.position - c));
}

uint32_t PackColor(const Vec4& rgba) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(rgba.r) | (byte(rgba.g) << 8) | (byte(rgba.b) << 16) | (byte(rgba.a) << 24);
}

Vec4 UnpackColor(uint32_t p) {
  return Vec4(float(p & 0xFFu), float((p >> 8) & 0xFFu), float((p >> 16) & 0xFFu), float((p >> 24) & 0xFFu)) /
         255.0f;
}

}  // namespace romp
