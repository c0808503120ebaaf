#pragma once
// An off-screen colour + depth buffer, multisampled when asked, with an optional colour texture that
// the multisampled picture is resolved into.
#include <epoxy/gl.h>

#include "engine/render/GlMemory.h"

namespace romp {

class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;
  ~GlFramebuffer() { Destroy(); }

  // samples <= 1 means no multisampling; withTexture keeps the picture in a sampleable texture.
  bool Create(int width, int height, int samples, bool withTexture);
  void Destroy();

  GLuint DrawFramebuffer() const { return drawFbo_; }
  // After Resolve(), the colour texture holds the picture (0 without a texture).
  GLuint ColorTexture() const { return texture_; }
  // The framebuffer holding the resolved picture: the one of the texture when there is one.
  GLuint ResolvedFramebuffer() const { return resolveFbo_ ? resolveFbo_ : drawFbo_; }
  // Copies the multisampled picture into the texture (nothing to do without multisampling).
  void Resolve();
  // Copies the picture into another framebuffer of the same size (0 = the window).
  void BlitTo(GLuint framebuffer) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  bool Valid() const { return drawFbo_ != 0; }

 private:
  GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  GLuint resolveFbo_ = 0, texture_ = 0;
  int width_ = 0, height_ = 0, samples_ = 1;
  GlCounted storage_{GlMemory::Kind::Image};
};

}  // namespace romp
