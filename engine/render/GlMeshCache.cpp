/*
 * Uploads each mesh once, on its first Get, and hands back the same vertex array on later calls.
 * The three layout functions describe how vertices and instances are read, and act on whatever
 * array and buffer are bound at the time. PurgeUnused and the destructor free GL objects and take
 * their bytes off the GlMemory tally, so both need the GL context current.
 */
#include "engine/render/GlMeshCache.h"

#include <cstddef>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"

namespace romp {

GlMeshCache::~GlMeshCache() {
  for (auto& [id, m] : meshes_) Free(m);
}

void GlMeshCache::Free(GlMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  // Balances the Add in Get. The reset below sets bytes to 0, so freeing twice takes nothing off
  // twice.
  GlMemory::Add(GlMemory::Kind::Buffer, -m.bytes);
  m = {};
}

void GlMeshCache::SetMeshLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(kVertexTintAttribute);
  // The integer form hands the shader the byte as a whole number, not as a float.
  glVertexAttribIPointer(kVertexTintAttribute, 1, GL_UNSIGNED_BYTE, stride,
                         reinterpret_cast<void*>(offsetof(MeshVertex, tint)));
  // With nine vec4s and the tints this covers locations 3 to 12; the per-vertex tint sits at 13.
  for (GLuint i = 0; i <= kInstanceAttributes; ++i) {  // the tints too
    glEnableVertexAttribArray(kFirstInstanceAttribute + i);
    glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
  }
}

// The bound vertex array records the buffer bound to GL_ARRAY_BUFFER here, so the instance buffer
// must be bound first. The nine vec4s must stand at the front of InstanceData, one after another.
void GlMeshCache::PointInstances(size_t base) {
  for (GLuint a = 0; a < kInstanceAttributes; ++a) {
    glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + a * sizeof(Vec4)));
  }
  glVertexAttribIPointer(kTintsAttribute, 4, GL_UNSIGNED_INT, sizeof(InstanceData),
                         reinterpret_cast<void*>(base + offsetof(InstanceData, tints)));
}

void GlMeshCache::SetSpriteLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, color)));
}

// Found by id alone, so an uploaded mesh isn't read again. The reference holds until its entry is
// purged, since adding to the map doesn't move entries.
const GlMesh& GlMeshCache::Get(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh->Id());
  if (it != meshes_.end()) return it->second;
  GlMesh m;
  m.source = mesh;
  m.indexCount = static_cast<GLsizei>(mesh->Indices().size());
  m.bytes = int64_t(mesh->Vertices().size() * sizeof(MeshVertex) + mesh->Indices().size() * sizeof(uint32_t));
  GlMemory::Add(GlMemory::Kind::Buffer, m.bytes);
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(MeshVertex)),
               mesh->Vertices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  // The vertex array remembers this binding, so it has to be bound already.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(uint32_t)),
               mesh->Indices().data(), GL_STATIC_DRAW);
  SetMeshLayout();
  glBindVertexArray(0);
  // GlMesh has no destructor that frees, so copying it into the map is harmless.
  return meshes_.emplace(mesh->Id(), m).first->second;
}

void GlMeshCache::PurgeUnused() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // The weak pointer lets the cache notice a mesh's end without keeping it alive.
    if (it->second.source.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace romp
