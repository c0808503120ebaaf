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
};

class Mesh {
 public:
  // Takes the geometry and computes the bounds. Triangles are listed counter-clockwise seen from
  // outside: (b - a) x (c - a) points away from the surface.
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }

  Vec3 BoundsMin() const { return boundsMin_; }  // axis-aligned box, metres
  Vec3 BoundsMax() const { return boundsMax_; }
  Vec3 BoundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
  float BoundsRadius() const { return radius_; }  // sphere about BoundsCenter() holding every vertex

  // Unique for the life of the process; the renderers key their GPU copies on it.
  uint64_t Id() const { return id_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  float radius_ = 0.0f;
  uint64_t id_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace romp
