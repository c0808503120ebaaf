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
  if (v.tint > 0) c *= UnpackColor(m.tints[size_t(std::min<int>(v.tint, Material::kTints) - 1)]);
  return c;
}

std::vector<DrawGroup> GroupByMesh(std::vector<uint32_t>& order, std::span<const DrawKey> keys, DrawPass pass) {
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const DrawKey &x = keys[a], &y = keys[b];
    if (x.mesh != y.mesh) return std::less<const Mesh*>()(x.mesh, y.mesh);
    return pass == DrawPass::Camera && x.mirrored < y.mirrored;
  });
  return GroupRuns(order, keys, pass);
}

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
