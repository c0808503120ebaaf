/*
 * Packs per-instance data and turns a pass's items into as few instanced draws as its rules allow.
 * ShareLevels() rewrites picked meshes and their keys, so it has to run before the keys are
 * grouped. GroupByMesh() sorts the order and hands it to GroupRuns(), which cuts it into runs that
 * Together() accepts.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

namespace romp {
namespace {

bool Together(const DrawKey& a, const DrawKey& b, DrawPass pass) {
  return a.mesh == b.mesh && (pass == DrawPass::Shadow || a.mirrored == b.mirrored);
}

}  // namespace

InstanceData MakeInstance(const Mat4& m, const Material& mat) {
  InstanceData d;
  // The inverse transpose keeps normals perpendicular under uneven scale: a scale of 2 along x
  // multiplies the normal's x by 0.5.
  const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
  for (int row = 0; row < 3; ++row) d.rows[row] = Vec4(m[0][row], m[1][row], m[2][row], m[3][row]);
  d.normal[0] = Vec4(n[0], mat.rampThreshold);
  d.normal[1] = Vec4(n[1], std::max(mat.rampSoftness, 1e-3f));
  d.normal[2] = Vec4(n[2], mat.rimStrength);
  d.color = mat.color;
  d.emission = Vec4(mat.emission, std::clamp(mat.glossiness, 0.0f, 1.0f));
  d.shade = Vec4(mat.shadeTint, mat.receiveShadows ? 1.0f : 0.0f);
  std::copy(mat.tints.begin(), mat.tints.end(), d.tints);
  return d;
}

Vec4 DrawnColor(const MeshVertex& v, const Material& m) {
  Vec4 c = m.color * UnpackColor(v.color);
  // Tint 0 means none and the rest count from one: 1 reads tints[0], and a number above kTints
  // reads the last.
  if (v.tint > 0) c *= UnpackColor(m.tints[size_t(std::min<int>(v.tint, Material::kTints) - 1)]);
  return c;
}

void ShareLevels(std::span<const uint32_t> items, std::span<const MeshPtr* const> chains,
                 std::span<const MeshPtr*> picked, std::span<DrawKey> keys, DrawPass pass,
                 int trianglesPerItem) {
  struct Entry {
    const Mesh* chain;
    bool mirrored;
    int depth;
    uint32_t item;
  };
  std::vector<Entry> entries;
  entries.reserve(items.size());
  for (uint32_t i : items) {
    int depth = 0;
    // Depth counts the steps from the finest mesh to the picked one, so sorting by it puts finer
    // levels first.
    for (const Mesh* m = chains[i]->get(); m && m != picked[i]->get(); m = m->Coarser().get()) ++depth;
    entries.push_back({chains[i]->get(), pass == DrawPass::Camera && keys[i].mirrored, depth, i});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.chain != b.chain) return std::less<const Mesh*>()(a.chain, b.chain);
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.depth != b.depth ? a.depth < b.depth : a.item < b.item;
  });
  size_t target = 0;  // the first entry of the level the others may join
  size_t i = 0;
  while (i < entries.size()) {
    size_t j = i + 1;  // entries[i, j) share a chain, a winding and a level
    while (j < entries.size() && entries[j].chain == entries[i].chain &&
           entries[j].mirrored == entries[i].mirrored && entries[j].depth == entries[i].depth)
      ++j;
    const bool sameChain =
        i > 0 && entries[target].chain == entries[i].chain && entries[target].mirrored == entries[i].mirrored;
    if (!sameChain) {
      target = i;
    } else {
      const MeshPtr* finer = picked[entries[target].item];
      // Signed, so a coarser level with more triangles gives a negative difference instead of
      // wrapping round. The comparison is with the run's target, not the previous level, so the
      // extra never adds up: with levels of 1000, 900 and 800 triangles and a limit of 150, 900
      // joins 1000, but 800 would add 200 and becomes the next target.
      const long long extra = static_cast<long long>((*finer)->TriangleCount()) -
                              static_cast<long long>((*picked[entries[i].item])->TriangleCount());
      if (extra <= trianglesPerItem) {
        for (size_t k = i; k < j; ++k) {
          picked[entries[k].item] = finer;
          keys[entries[k].item].mesh = finer->get();
        }
      } else {
        target = i;
      }
    }
    i = j;
  }
}

std::vector<DrawGroup> GroupByMesh(std::vector<uint32_t>& order, std::span<const DrawKey> keys, DrawPass pass) {
  // The sort must compare the same fields as Together(), or items that could share a draw would
  // end up in separate runs.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const DrawKey &x = keys[a], &y = keys[b];
    if (x.mesh != y.mesh) return std::less<const Mesh*>()(x.mesh, y.mesh);
    return pass == DrawPass::Camera && x.mirrored < y.mirrored;
  });
  return GroupRuns(order, keys, pass);
}

// Only neighbours merge: meshes A A B A give three draws, with first and count (0, 2), (2, 1) and
// (3, 1).
std::vector<DrawGroup> GroupRuns(const std::vector<uint32_t>& order, std::span<const DrawKey> keys, DrawPass pass) {
  std::vector<DrawGroup> groups;
  size_t i = 0;
  while (i < order.size()) {
    const DrawKey& first = keys[order[i]];
    size_t j = i + 1;
    while (j < order.size() && Together(keys[order[j]], first, pass)) ++j;
    groups.push_back({first.mesh, i, j - i, pass == DrawPass::Camera && first.mirrored});
    i = j;
  }
  return groups;
}

}  // namespace romp
