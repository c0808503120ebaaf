/*
 * Gives each new mesh its id and computes its box and bounding sphere once, at construction.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <glm/geometric.hpp>

namespace romp {
namespace {
// Atomic, so meshes built on different threads at the same time still get different ids.
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, MeshPtr coarser, float error)
    : vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      id_(gNextMeshId++),
      coarser_(std::move(coarser)),
      error_(error) {
  // An empty mesh keeps the zero box and radius.
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_[0].position;
  for (const MeshVertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
  // The centre needs the finished box, hence a second pass.
  const Vec3 c = BoundsCenter();
  for (const MeshVertex& v : vertices_) radius_ = std::max(radius_, glm::length(v.position - c));
}

const Mesh& Mesh::Level(int level) const {
  const Mesh* m = this;
  for (int i = 0; i < level && m->coarser_; ++i) m = m->coarser_.get();
  return *m;
}

}  // namespace romp
