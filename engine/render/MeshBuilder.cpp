/*
 * Gathers vertices and triangle indices, loose or from whole transformed meshes, and hands them to
 * a new Mesh. The error travels along: Append raises it to the scaled error of the worst piece,
 * and Build passes it on.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace romp {

uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, uint32_t color, uint8_t tint) {
  vertices_.push_back({position, normal, color, tint});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::Append(const Mesh& mesh, const Mat4& transform, const Vec4& color, uint8_t tint) {
  // The inverse transpose keeps normals perpendicular to their surfaces when the matrix scales
  // unevenly.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring matrix turns the triangles inside out; swapping two corners keeps them facing out.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // The error is a length in the mesh's own space, so it grows with the matrix: 0.01 under a scale
  // of 3 counts as 0.03.
  AddError(mesh.Error() * Stretch(transform));
  // Taken before any vertex is pushed, as the appended indices start at 0 and must shift past
  // those already here.
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const MeshVertex& v : mesh.Vertices()) {
    const Vec3 p = Vec3(transform * Vec4(v.position, 1.0f));
    Vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : Vec3(0, 1, 0);
    vertices_.push_back({p, n, PackColor(UnpackColor(v.color) * color), tint > 0 ? tint : v.tint});
  }
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (mirrored) {
      AddTriangle(base + idx[i], base + idx[i + 2], base + idx[i + 1]);
    } else {
      AddTriangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
    }
  }
}

void MeshBuilder::BakeTints(const uint32_t* tints, int count) {
  for (MeshVertex& v : vertices_) {
    if (v.tint == 0) continue;
    // A tint beyond count leaves the colour as it is, but is cleared below all the same.
    if (v.tint <= count) v.color = PackColor(UnpackColor(v.color) * UnpackColor(tints[v.tint - 1]));
    v.tint = 0;
  }
}

void MeshBuilder::AddError(float error) {
  error_ = std::max(error_, error);
}

float MeshBuilder::Stretch(const Mat4& transform) {
  return std::max({glm::length(Vec3(transform[0])), glm::length(Vec3(transform[1])), glm::length(Vec3(transform[2]))});
}

// Copies the geometry, so the builder can be added to and built again.
MeshPtr MeshBuilder::Build(MeshPtr coarser) const {
  return std::make_shared<const Mesh>(vertices_, indices_, std::move(coarser), error_);
}

}  // namespace romp
