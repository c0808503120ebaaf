#pragma once
// Pieces that stand still (a course's islands, ramps and stands) drawn as one mesh per look and per
// patch of ground instead of one draw each: their meshes are placed in world space with their
// material's colour in the vertices, level of detail by level. The renderer decides what to merge
// and when: a piece that moves leaves its batch, and joins again once it has stood still a while.
#include <span>

#include "engine/core/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace romp {

struct PlacedMesh {
  const Mesh* mesh = nullptr;  // the finest level; its coarser levels come along
  Mat4 localToWorld{1.0f};
  Vec4 color{1.0f};  // the material's colour, opaque
};

namespace static_batch {

// Side of the square patches of ground (metres) that a batch keeps to, so that what is out of view
// still goes unseen a patch at a time.
constexpr float kPatchSize = 48.0f;
// Frames a piece that has moved must keep still before it joins a batch again (one never seen moving
// joins on its second frame).
constexpr int kStillFrames = 30;

// Whether a material can be drawn as part of a batch: opaque, its tints unused.
bool Mergeable(const Material& material);
// Whether two mergeable materials draw alike but for their colour, so their pieces may share a batch.
bool SameLook(const Material& a, const Material& b);
// The material a batch of pieces of this look is drawn with: white, the colours being in the vertices.
Material BatchMaterial(const Material& look);
// One mesh of all the pieces, in world space, each vertex's colour times its piece's colour, with as
// many levels of detail as the finest-grained piece has.
MeshPtr Merge(std::span<const PlacedMesh> pieces);

}  // namespace static_batch
}  // namespace romp
