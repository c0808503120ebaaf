#pragma once
// Collects vertices and triangles, including whole meshes placed by a matrix, into one new Mesh:
// the way to make "simple combinations" (a flag on a pole, a striped post) that draw as one piece.
#include <vector>

#include "engine/render/Mesh.h"

namespace romp {

class MeshBuilder {
 public:
  // Index of the new vertex.
  uint32_t AddVertex(const Vec3& position, const Vec3& normal, uint32_t color = 0xFFFFFFFFu, uint8_t tint = 0);
  // Counter-clockwise seen from outside.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Two triangles (a, b, c) and (a, c, d).
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // Appends mesh transformed by the matrix (normals by its inverse transpose), its vertex colours
  // times color; a tint above 0 marks its vertices to take that tint of the material (MeshVertex).
  void Append(const Mesh& mesh, const Mat4& transform = Mat4(1.0f), const Vec4& color = Vec4(1.0f),
              uint8_t tint = 0);

  // The largest factor by which the matrix stretches a length.
  static float Stretch(const Mat4& transform);

  size_t VertexCount() const { return vertices_.size(); }
  // Multiplies each tinted vertex's colour by its tint (tints[k - 1], packed as Material's) and
  // clears the tint: the same colours, now in the vertices.
  void BakeTints(const uint32_t* tints, int count);
  // Raises the error of the mesh to be built (see Mesh) to at least this; Append does it itself.
  void AddError(float error);
  // coarser: the next level of detail down (see Mesh).
  MeshPtr Build(MeshPtr coarser = nullptr) const;
  size_t TriangleCount() const { return indices_.size() / 3; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  float error_ = 0.0f;
};

}  // namespace romp
