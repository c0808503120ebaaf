#include "engine/render/GlWarmup.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer2D.h"

// Every state below copies one in GlRenderer's passes; a state that drifts from the renderer's only
// makes the renderer compile that draw itself again.
namespace romp {
namespace {

constexpr int kSize = 8;

struct Objects {
  std::vector<GLuint> buffers, arrays, textures, framebuffers, renderbuffers;
  ~Objects() {
    glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
    glDeleteVertexArrays(GLsizei(arrays.size()), arrays.data());
    glDeleteTextures(GLsizei(textures.size()), textures.data());
    glDeleteFramebuffers(GLsizei(framebuffers.size()), framebuffers.data());
    glDeleteRenderbuffers(GLsizei(renderbuffers.size()), renderbuffers.data());
  }
  GLuint Buffer(GLenum target, size_t bytes) {
    GLuint b = 0;
    glGenBuffers(1, &b);
    buffers.push_back(b);
    glBindBuffer(target, b);
    const std::vector<uint8_t> zeros(bytes, 0);
    glBufferData(target, GLsizeiptr(bytes), zeros.data(), GL_STATIC_DRAW);
    return b;
  }
  GLuint Array() {
    GLuint a = 0;
    glGenVertexArrays(1, &a);
    arrays.push_back(a);
    glBindVertexArray(a);
    return a;
  }
  GLuint Texture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    textures.push_back(t);
    glBindTexture(GL_TEXTURE_2D, t);
    return t;
  }
  GLuint Framebuffer() {
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    framebuffers.push_back(f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    return f;
  }
  void Renderbuffer(int samples, GLenum format, GLenum attachment) {
    GLuint r = 0;
    glGenRenderbuffers(1, &r);
    renderbuffers.push_back(r);
    glBindRenderbuffer(GL_RENDERBUFFER, r);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, kSize, kSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, r);
  }
};

// One triangle of mesh vertices with one instance, laid out as GlMeshCache and the instance buffer.
GLuint MeshArray(Objects& o) {
  const GLuint vao = o.Array();
  o.Buffer(GL_ARRAY_BUFFER, 3 * sizeof(MeshVertex));
  GlMeshCache::SetMeshLayout();
  o.Buffer(GL_ELEMENT_ARRAY_BUFFER, 3 * sizeof(uint32_t));
  o.Buffer(GL_ARRAY_BUFFER, sizeof(InstanceData));
  GlMeshCache::PointInstances(0);
  return vao;
}

void StraightAlpha() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

bool WarmUpGlPrograms(int samples) {
  using namespace shaders;
  // Only what the renderer's own first draws would reach after the worker: the shadow pass and the
  // sky come first in a frame, and the copy into the window is compiled by the driver in each context
  // anyway. The lit meshes are wanted first, then the UI, then what later frames add.
  GlShader mesh, sprites, particles;
  Objects o;
  glViewport(0, 0, kSize, kSize);

  // The shadow map, as EnsureShadowMap makes it, bound where the lit meshes read it.
  const GLuint shadowMap = o.Texture();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glActiveTexture(GL_TEXTURE0);

  // The multisampled scene, as GlFramebuffer makes it.
  const GLuint scene = o.Framebuffer();
  o.Renderbuffer(samples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  o.Renderbuffer(samples, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);

  // Opaque meshes, lit and shadowed.
  bool ok = mesh.Build("mesh", kMeshVertex, kMeshFragment);
  const GLuint meshArray = MeshArray(o);
  if (ok) {
    mesh.Use();
    mesh.Set("uShadowMap", 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  }

  // The 2D batch over the window, with a texture shaped like the UI's atlases.
  ok = sprites.Build("sprites", kSpriteVertex, kSpriteFragment) && ok;
  if (ok) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    o.Texture();
    const std::vector<uint8_t> white(4 * 3 * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    o.Array();
    o.Buffer(GL_ARRAY_BUFFER, 3 * sizeof(Vertex2D));
    GlMeshCache::SetSpriteLayout();
    StraightAlpha();
    sprites.Use();
    sprites.Set("uTexture", 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
  }

  // Blended meshes: far to near over the opaque ones, not writing depth.
  glBindFramebuffer(GL_FRAMEBUFFER, scene);
  if (ok) {
    mesh.Use();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    StraightAlpha();
    glDepthMask(GL_FALSE);
    glBindVertexArray(meshArray);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  // Particles: premultiplied, tested against the scene's depth but not writing it.
  ok = particles.Build("particles", kParticleVertex, kParticleFragment) && ok;
  if (ok) {
    o.Array();
    o.Buffer(GL_ARRAY_BUFFER, 4 * 4 * sizeof(float));
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 4 * 4 * sizeof(float),
                            reinterpret_cast<void*>(static_cast<size_t>(i) * 4 * sizeof(float)));
      glVertexAttribDivisor(i, 1);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particles.Use();
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, 1);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glFinish();
  return ok;
}

}  // namespace romp
