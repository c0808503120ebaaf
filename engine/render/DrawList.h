#pragma once
// How the renderer turns what a view sees into instanced draws, as plain functions so the rules can
// be checked without a GPU. One draw per run of items with the same mesh: whatever else objects
// differ in (transform, material, tints) travels in each one's instance data, so a material never
// breaks a batch. The camera pass also splits mirrored objects off, whose triangles wind the other
// way on screen; the shadow pass draws both faces and needs no material, so there the mesh alone counts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace romp {

// The per-instance attributes of the mesh shader, in its order.
struct InstanceData {
  Vec4 rows[3];    // the object's local-to-world matrix, rows 0..2
  Vec4 normal[3];  // its inverse transpose for the normals; w: ramp threshold, softness, rim
  Vec4 color;      // base colour
  Vec4 emission;   // w: glossiness
  Vec4 shade;      // shade tint; w: 1 when it receives shadows
  uint32_t tints[Material::kTints];
};

InstanceData MakeInstance(const Mat4& localToWorld, const Material& material);
// The colour a vertex is drawn in before the light, as the mesh shader makes it: the material's
// colour times the vertex colour times the material tint the vertex names, if any.
Vec4 DrawnColor(const MeshVertex& vertex, const Material& material);

enum class DrawPass { Camera, Shadow };

// What one item draws in a pass: the level of detail picked for it, and whether it is mirrored.
struct DrawKey {
  const Mesh* mesh = nullptr;
  bool mirrored = false;
};

// Positions first .. first + count - 1 of the order, drawn as one instanced call.
struct DrawGroup {
  const Mesh* mesh = nullptr;
  size_t first = 0, count = 0;
  bool mirrored = false;  // always false in the shadow pass
};

// Items of one mesh chain picked at different levels of detail cost a draw per level. Moves the
// items of each level used to the next finer level used in the pass (whose draw they join) when that
// adds at most trianglesPerItem triangles to each; a finer level never looks worse. Whether a level
// joins depends on the levels used alone, not on how many items use them, so more of the same items
// never cost more draws. chains[i] is item i's finest mesh, picked[i] the level it was given (a mesh
// of that chain); both picked and keys change.
void ShareLevels(std::span<const uint32_t> items, std::span<const MeshPtr* const> chains,
                 std::span<const MeshPtr*> picked, std::span<DrawKey> keys, DrawPass pass,
                 int trianglesPerItem);

// Sorts order (indices into keys) so that items sharing a draw sit together, and returns the draws.
std::vector<DrawGroup> GroupByMesh(std::vector<uint32_t>& order, std::span<const DrawKey> keys, DrawPass pass);
// The draws of neighbouring equal items in an order that must stay as it is (blending far to near).
std::vector<DrawGroup> GroupRuns(const std::vector<uint32_t>& order, std::span<const DrawKey> keys, DrawPass pass);

}  // namespace romp
