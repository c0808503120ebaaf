#include "engine/render/MeshPool.h"

#include <algorithm>
#include <bit>

namespace romp {
namespace {

struct Hasher {
  uint64_t h = 1469598103934665603ull;  // FNV-1a, field by field (a vertex has padding)
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
  }
  void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
  void Add(const Vec3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
};

// From the sizes and a few vertices spread over each level: enough to tell most meshes apart, and
// cheap, as Share compares whole meshes anyway.
uint64_t Hash(const Mesh& mesh) {
  constexpr size_t kSamples = 16;
  Hasher h;
  for (const Mesh* m = &mesh; m; m = m->Coarser().get()) {
    const auto& vertices = m->Vertices();
    h.Add(uint64_t(vertices.size()) | (uint64_t(m->Indices().size()) << 32));
    h.Add(m->Error());
    const size_t step = std::max<size_t>(1, vertices.size() / kSamples);
    for (size_t i = 0; i < vertices.size(); i += step) {
      const MeshVertex& v = vertices[i];
      h.Add(v.position);
      h.Add(uint64_t(v.color) | (uint64_t(v.tint) << 32));
    }
  }
  return h.h;
}

bool SameLevel(const Mesh& a, const Mesh& b) {
  if (a.Error() != b.Error() || a.Indices() != b.Indices()) return false;
  const auto &va = a.Vertices(), &vb = b.Vertices();
  if (va.size() != vb.size()) return false;
  for (size_t i = 0; i < va.size(); ++i) {
    if (va[i].position != vb[i].position || va[i].normal != vb[i].normal || va[i].color != vb[i].color ||
        va[i].tint != vb[i].tint) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool MeshPool::Equal(const Mesh& a, const Mesh& b) {
  const Mesh *x = &a, *y = &b;
  for (; x && y; x = x->Coarser().get(), y = y->Coarser().get()) {
    if (x != y && !SameLevel(*x, *y)) return false;
  }
  return x == y;  // both chains ended together
}

MeshPtr MeshPool::Share(const MeshPtr& mesh) {
  if (!mesh) return mesh;
  const uint64_t key = Hash(*mesh);
  const auto [first, last] = meshes_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (Equal(*it->second, *mesh)) return it->second;
  }
  meshes_.emplace(key, mesh);
  return mesh;
}

}  // namespace romp
