#pragma once
// GPU copies of meshes, made on first draw and freed once the mesh itself is gone.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/GlMemory.h"
#include "engine/render/Mesh.h"

namespace romp {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  int64_t bytes = 0;  // of both buffers, as counted in GlMemory
  std::weak_ptr<const Mesh> source;
};

class GlMeshCache {
 public:
  // First per-instance attribute location; the renderer points 9 vec4 attributes from here at its
  // instance buffer before each draw, and then the packed tints (a uvec4).
  static constexpr GLuint kFirstInstanceAttribute = 3;
  static constexpr GLuint kInstanceAttributes = 9;
  static constexpr GLuint kTintsAttribute = kFirstInstanceAttribute + kInstanceAttributes;
  static constexpr GLuint kVertexTintAttribute = kTintsAttribute + 1;

  GlMeshCache() = default;
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();

  // The mesh vertex layout on the bound vertex array and vertex buffer, with the per-instance
  // attributes switched on (a divisor of one). Every mesh array uses it, and so does the driver's
  // warm-up, whose draws must look exactly like ours to fill the shader cache with our programs.
  static void SetMeshLayout();
  // Points the per-instance attributes at the instance data from byte `base` of the bound buffer.
  static void PointInstances(size_t base);
  // The UI's sprite vertex layout (Vertex2D) on the bound vertex array and vertex buffer, shared the
  // same way by the renderer's sprite array and the warm-up.
  static void SetSpriteLayout();

  const GlMesh& Get(const MeshPtr& mesh);
  // Frees the copies of meshes nobody holds any more.
  void PurgeUnused();
  size_t Size() const { return meshes_.size(); }

 private:
  static void Free(GlMesh& m);
  std::unordered_map<uint64_t, GlMesh> meshes_;
};

}  // namespace romp
