#pragma once
// Triangle geometry made in code, shared by every renderer that draws it. Immutable once built, so
// the GPU copy can be made once and all objects with the same mesh drawn in one instanced call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/PackedColor.h"

namespace romp {

struct MeshVertex {
  Vec3 position{0.0f};            // metres, in the mesh's own space
  Vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
  uint32_t color = 0xFFFFFFFFu;   // RGBA8, red in the lowest byte; multiplies the material colour
  // 0: the vertex colour alone; 1..Material::kTints: also times that tint of the material, so shapes
  // that differ only in colour can share one mesh and one instanced draw.
  uint8_t tint = 0;
};

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

class Mesh {
 public:
  // Takes the geometry and computes the bounds. Triangles are listed counter-clockwise seen from
  // outside: (b - a) x (c - a) points away from the surface.
  // coarser: the same shape with fewer triangles, drawn instead when the shape is small on screen
  // (it may have a coarser one in turn). error: how far, in metres of the mesh's own space, the
  // triangles stray at most from the smooth shape they stand for (0 for a shape that is exact).
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, MeshPtr coarser = nullptr,
       float error = 0.0f);

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }

  Vec3 BoundsMin() const { return boundsMin_; }  // axis-aligned box, metres
  Vec3 BoundsMax() const { return boundsMax_; }
  Vec3 BoundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
  float BoundsRadius() const { return radius_; }  // sphere about BoundsCenter() holding every vertex

  // The next level of detail down, or null when this is the coarsest.
  const MeshPtr& Coarser() const { return coarser_; }
  float Error() const { return error_; }
  // The mesh `level` steps down the chain (0: this one), or the coarsest there is.
  const Mesh& Level(int level) const;

  // Unique for the life of the process; the renderers key their GPU copies on it.
  uint64_t Id() const { return id_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  float radius_ = 0.0f;
  uint64_t id_;
  MeshPtr coarser_;
  float error_ = 0.0f;
};

}  // namespace romp
