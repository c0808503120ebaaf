/*
 * Makes off-screen framebuffers and copies pictures between them. Create first tears down whatever
 * the object held, so one object can be remade at a new size, and colour then goes either straight
 * into a texture or into a renderbuffer. A multisampled buffer that also wants a texture gets a
 * second framebuffer, which Resolve fills after drawing and before the texture is sampled. Create,
 * Resolve's copy and BlitTo leave framebuffer 0 bound, so callers bind their own again.
 */
#include "engine/render/GlFramebuffer.h"

#include <string>

#include "engine/core/Log.h"

namespace romp {
namespace {

GLuint MakeTexture(int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

bool Complete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  // The status is printed in decimal: 36054, for example, is 0x8CD6, an incomplete attachment.
  Log::Error(std::string("incomplete framebuffer (") + what + "): status " + std::to_string(status));
  return false;
}

}  // namespace

bool GlFramebuffer::Create(int width, int height, int samples, bool withTexture) {
  Destroy();
  width_ = width;
  height_ = height;
  samples_ = samples > 1 ? samples : 1;
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  if (samples_ > 1 || !withTexture) {
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    // Zero asks for plain single-sample storage, whereas 1 is a minimum that a driver may round
    // up.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  } else {
    texture_ = MakeTexture(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  // Depth must have the same sample count as colour, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_DEPTH_COMPONENT24, width,
                                   height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = Complete("draw");
  if (ok && withTexture && samples_ > 1) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    texture_ = MakeTexture(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    ok = Complete("resolve");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Half-made objects are freed here, so a failed Create leaves Valid() false.
  if (!ok) {
    Destroy();
    return false;
  }
  // For example, 100x50 with 4 samples and a texture counts 80000 for colour, 80000 for depth and
  // 20000 for the texture.
  const int64_t multisampled = GlMemory::PictureBytes(width, height, samples_);
  storage_.Set((colorRb_ ? multisampled : 0) + (depthRb_ ? multisampled : 0) +
               (texture_ ? GlMemory::PictureBytes(width, height) : 0));
  return true;
}

void GlFramebuffer::Destroy() {
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  if (texture_) glDeleteTextures(1, &texture_);
  // Zeroed names make a second Destroy harmless, which Create and the destructor rely on.
  drawFbo_ = resolveFbo_ = colorRb_ = depthRb_ = texture_ = 0;
  storage_.Set(0);
}

void GlFramebuffer::Resolve() {
  if (!resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFramebuffer::BlitTo(GLuint framebuffer) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace romp
