#pragma once
// One mesh for every set of equal ones: meshes built apart from the same shapes (the arms of two
// skins that differ only in their tints, say) come out as one, so they share a GPU copy and an
// instanced draw. Equal means the same vertices, triangles and error, level of detail by level.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace romp {

class MeshPool {
 public:
  // The pool's mesh equal to this one; a mesh with no equal joins the pool and comes back itself.
  MeshPtr Share(const MeshPtr& mesh);
  // How many different meshes the pool holds.
  size_t Size() const { return meshes_.size(); }

  static bool Equal(const Mesh& a, const Mesh& b);

 private:
  std::unordered_multimap<uint64_t, MeshPtr> meshes_;  // by content hash
};

}  // namespace romp
