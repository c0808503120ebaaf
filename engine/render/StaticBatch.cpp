/*
 * Joins still meshes into one by baking each piece's transform and colour into its vertices.
 * Mergeable picks the materials that allow this, SameLook tells which may share a batch, and
 * BatchMaterial gives the material to draw it with. Merge compares no looks itself, so its caller
 * must group the pieces first.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>

#include "engine/render/MeshBuilder.h"

namespace romp::static_batch {

bool Mergeable(const Material& m) {
  return m.color.a >= 0.999f &&
         std::all_of(m.tints.begin(), m.tints.end(), [](uint32_t t) { return t == 0xFFFFFFFFu; });
}

bool SameLook(const Material& a, const Material& b) {
  return a.emission == b.emission && a.shadeTint == b.shadeTint && a.rampThreshold == b.rampThreshold &&
         a.rampSoftness == b.rampSoftness && a.rimStrength == b.rimStrength && a.glossiness == b.glossiness &&
         a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows && a.tints == b.tints;
}

Material BatchMaterial(const Material& look) {
  Material m = look;
  m.color = Vec4(1.0f);
  return m;
}

MeshPtr Merge(std::span<const PlacedMesh> pieces) {
  int levels = 1;
  for (const PlacedMesh& p : pieces) {
    int n = 1;
    for (const Mesh* m = p.mesh->Coarser().get(); m; m = m->Coarser().get()) ++n;
    levels = std::max(levels, n);
  }
  std::vector<MeshBuilder> builders(static_cast<size_t>(levels));
  for (const PlacedMesh& p : pieces) {
    for (int level = 0; level < levels; ++level) {
      builders[size_t(level)].Append(p.mesh->Level(level), p.localToWorld, Vec4(Vec3(p.color), 1.0f));
    }
  }
  // Coarsest first, each finer level pointing at the one below; a level hardly smaller than the one
  // above it is left out.
  MeshPtr coarser;
  for (int level = levels - 1; level > 0; --level) {
    // Against 1000 triangles in the next finer level, a level of 899 is kept and one of 900 is
    // left out. The finer level counts here even if it is then left out itself.
    if (builders[size_t(level)].TriangleCount() * 10 < builders[size_t(level - 1)].TriangleCount() * 9) {
      coarser = builders[size_t(level)].Build(coarser);
    }
  }
  return builders[0].Build(coarser);
}

}  // namespace romp::static_batch
