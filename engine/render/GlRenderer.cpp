/*
 * Draws the frame from the live scenes. DrawFrame gathers the visible meshes into items_, merges
 * still ones, picks the light and environment, then draws the cameras with targets and finally the
 * main camera into a screen buffer that is copied to the window. DrawView does the work for one
 * camera, from culling and shadows to particles. EndFrame must follow: it lays the UI on top,
 * answers screenshots and publishes the counts. Textures and targets are reached through handles
 * kept in two maps, and ok_ stops drawing when a shader failed to build.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlProfile.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Lod.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace romp {
namespace {

// Unit 0 is left to the sprites and to texture uploads, so the lasting samplers sit above it.
constexpr GLuint kShadowUnit = 1;
constexpr GLuint kSkyNoiseUnit = 2;
constexpr GLuint kSkylineUnit = 3;
// The finest noise has 8 << 3 = 64 cells across, which leaves 4 texels to a cell at this size.
constexpr int kSkyNoiseSize = 256;
// How far behind the covered region (towards the light) casters still reach into the shadow map.
constexpr float kShadowCasterReach = 80.0f;
// The items of a level of detail join the draw of a finer level of their mesh when that adds no more
// than this many triangles to each.
constexpr int kShareTriangles = 300;

struct LineVertex {
  Vec3 position;
  Vec4 color;
};

// Live scenes with the active one first, so its light and environment win.
double Milliseconds() {
  // A steady clock, so the time between two calls can't turn negative when the system clock is
  // set.
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::vector<Scene*> ScenesActiveFirst() {
  std::vector<Scene*> scenes;
  // Without a scene manager the list stays empty and the callers' loops do nothing.
  if (SceneManager* m = SceneManager::Current()) scenes = m->LiveScenes();
  std::reverse(scenes.begin(), scenes.end());
  return scenes;
}

// Smooth noise that tiles every period cells, from a fixed hash: the same picture on every run.
float TilingNoise(float x, float y, int period, uint32_t seed) {
  // Cell numbers wrap into 0..period-1, negative ones too: with period 4, cell 4 becomes 0 and -1
  // becomes 3. That makes the right edge meet the left.
  auto hash = [&](int i, int j) {
    uint32_t h = uint32_t((i % period + period) % period) * 0x8da6b343u ^
                 uint32_t((j % period + period) % period) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xFFFFu) / 65535.0f;
  };
  const int i = int(std::floor(x)), j = int(std::floor(y));
  float fx = x - float(i), fy = y - float(j);
  // Smoothstep flattens the slope at the cell borders, so no creases show along the grid: 0.25
  // becomes about 0.16 while 0.5 stays 0.5.
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  const float top = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * fx;
  const float bottom = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Billows over the unit square, tiling: octaves of the noise above from period cells up.
float Billow(float u, float v, int period, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int octave = 0; octave < 4; ++octave) {
    // Each octave doubles the cells, 4, 8, 16 and 32 from a period of 4, and a whole number of
    // cells always fits the unit square, so the sum tiles too. The weights add up to 0.9375;
    // dividing by them brings the result back to 0..1.
    const int p = period << octave;
    sum += weight * TilingNoise(u * float(p), v * float(p), p, seed + uint32_t(octave));
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

void SetBlendStraightAlpha() {
  glEnable(GL_BLEND);
  // Colour blends by alpha; the destination alpha accumulates coverage so a transparent render
  // target ends up with a usable alpha channel.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Needs a current GL context. The buffers and arrays are made even when the shaders fail, so the
// destructor has the same things to free either way.
GlRenderer::GlRenderer(std::function<IntSize()> drawableSize, int msaaSamples)
    : drawableSize_(std::move(drawableSize)) {
  samples_ = SupportedSamples(msaaSamples);
  ok_ = BuildShaders();

  // The sky is drawn without vertex attributes, but a core profile still wants a vertex array
  // bound.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // A ParticleInstance is read as four vec4s in a row, and the divisor moves to the next one per
  // particle instead of per corner.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(static_cast<size_t>(i) * sizeof(Vec4)));
    glVertexAttribDivisor(i, 1);
  }

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(0);
  // The pointer remembers the buffer's name, not its contents, so later glBufferData calls on the
  // same buffer need no new layout.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, color)));

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  GlMeshCache::SetSpriteLayout();
  glBindVertexArray(0);

  // Shaped and filtered like the UI's atlases (see SpriteAtlas), so untextured UI draws with the same
  // compiled sprite program as the rest; all white, it looks the same however it is sampled.
  const std::vector<uint8_t> white(4 * 3 * 4, 255);
  // Goes through the ordinary texture map so that Draw2D can look it up like any other;
  // DestroyTexture refuses to remove it.
  white_ = CreateTexture(4, 3, white.data(), TextureFilter::Linear);
  MakeSkyNoise();

  // Requests are only queued here, because the pixels exist once EndFrame has drawn the UI. The
  // handler holds this object's address, so the destructor has to take it back.
  SetScreenshotHandler([this](const std::string& path, ScreenshotDone done) {
    screenshotQueue_.push_back({path, std::move(done)});
    return true;
  });
}

GlRenderer::~GlRenderer() {
  // Taken back first, so that no request can reach the queue of an object being destroyed.
  SetScreenshotHandler(nullptr);
  // Whoever still waits for a screenshot is told it failed instead of never hearing back.
  for (auto& [path, done] : screenshotQueue_) done(Fail("the window closed before the frame was drawn"));
  for (auto& [id, t] : textures_) {
    if (t.ownedByTarget) continue;  // the target's framebuffer frees it
    glDeleteTextures(1, &t.id);
    GlMemory::Add(GlMemory::Kind::Image, -GlMemory::PictureBytes(t.size.width, t.size.height));
  }
  // Done by hand while the other GL objects are being freed; each target's framebuffer deletes its
  // own texture, which the loop above left alone.
  targets_.clear();
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (skyNoise_) glDeleteTextures(1, &skyNoise_);
  if (skyline_) glDeleteTextures(1, &skyline_);
  const GLuint vaos[] = {emptyVao_, particleVao_, lineVao_, spriteVao_};
  glDeleteVertexArrays(4, vaos);
  const GLuint buffers[] = {instanceVbo_, particleVbo_, lineVbo_, spriteVbo_};
  glDeleteBuffers(4, buffers);
}

// Asking for 8 where the driver offers 4 gives 4, and 0 or less gives 1. The inner max keeps the
// upper bound from falling below the lower one, which std::clamp doesn't allow.
int GlRenderer::SupportedSamples(int msaaSamples) {
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  return std::clamp(msaaSamples, 1, std::max(1, static_cast<int>(maxSamples)));
}

bool GlRenderer::BuildShaders() {
  using namespace shaders;
  bool ok = meshShader_.Build("mesh", kMeshVertex, kMeshFragment);
  // Build stands before the &&, so one failing shader doesn't keep the rest from being built.
  ok = shadowShader_.Build("shadow", kShadowVertex, kShadowFragment) && ok;
  ok = skyShader_.Build("sky", kSkyVertex, kSkyFragment) && ok;
  ok = particleShader_.Build("particles", kParticleVertex, kParticleFragment) && ok;
  ok = lineShader_.Build("lines", kLineVertex, kLineFragment) && ok;
  ok = spriteShader_.Build("sprites", kSpriteVertex, kSpriteFragment) && ok;
  if (!ok) return false;
  meshShader_.Use();
  // The units are constants, so these samplers are set once here and not again for each draw.
  meshShader_.Set("uShadowMap", static_cast<int>(kShadowUnit));
  spriteShader_.Use();
  spriteShader_.Set("uTexture", 0);
  skyShader_.Use();
  skyShader_.Set("uNoise", static_cast<int>(kSkyNoiseUnit));
  skyShader_.Set("uSkyline", static_cast<int>(kSkylineUnit));
  glUseProgram(0);
  return true;
}

void GlRenderer::MakeSkyNoise() {
  std::vector<uint8_t> rgba(size_t(kSkyNoiseSize) * kSkyNoiseSize * 4, 255);
  for (int y = 0; y < kSkyNoiseSize; ++y) {
    for (int x = 0; x < kSkyNoiseSize; ++x) {
      // Dividing by the size, not the size less one, puts the last texel at 255/256. The next step
      // is 0 again, so repeating shows no doubled column.
      const float u = float(x) / kSkyNoiseSize, v = float(y) / kSkyNoiseSize;
      uint8_t* p = &rgba[(size_t(y) * kSkyNoiseSize + size_t(x)) * 4];
      // Octaves pile up round the middle: stretch them back over the whole range.
      const auto stretch = [](float n) { return std::clamp((n - 0.5f) * 2.2f + 0.5f, 0.0f, 1.0f); };
      // So 0.7 becomes 0.94 and 0.25 drops to 0. Red holds coarse billows and green finer ones
      // from another seed; the 0.5 rounds to the nearest byte.
      p[0] = uint8_t(stretch(Billow(u, v, 4, 11u)) * 255.0f + 0.5f);
      p[1] = uint8_t(stretch(Billow(u, v, 8, 29u)) * 255.0f + 0.5f);
    }
  }
  glGenTextures(1, &skyNoise_);
  glBindTexture(GL_TEXTURE_2D, skyNoise_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSkyNoiseSize, kSkyNoiseSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  // The minifying filter below reads mipmaps, so they have to exist.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  // A full mipmap chain adds about a third: 262144 bytes become 349525.
  skyNoiseBytes_.Set(GlMemory::PictureBytes(kSkyNoiseSize, kSkyNoiseSize) * 4 / 3);
}

void GlRenderer::UploadSkyline(const std::shared_ptr<const HorizonProfile>& horizon) {
  // Compared by pointer, so a changed horizon must arrive as a new object to be uploaded. With no
  // horizon the old texture stays, and DrawView switches it off with uSkylineOn.
  if (!horizon || horizon == skylineShown_) return;
  std::vector<float> data(size_t(HorizonProfile::kSamples) * 4);
  for (int i = 0; i < HorizonProfile::kSamples; ++i) {
    // One texel carries all four elevations of a direction, so a single lookup fetches them
    // together.
    const HorizonProfile::Sample& s = horizon->samples[size_t(i)];
    data[size_t(i) * 4 + 0] = s.farTop;
    data[size_t(i) * 4 + 1] = s.farBottom;
    data[size_t(i) * 4 + 2] = s.nearTop;
    data[size_t(i) * 4 + 3] = s.nearBottom;
  }
  if (!skyline_) glGenTextures(1, &skyline_);
  glBindTexture(GL_TEXTURE_2D, skyline_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Half floats filter on every GL this runs on; elevations need more than 8 bits.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, HorizonProfile::kSamples, 1, 0, GL_RGBA, GL_FLOAT, data.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeating lets the last sample blend into the first, closing the circle; the single row has
  // nothing to repeat the other way.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Four half floats take 8 bytes for each sample.
  skylineBytes_.Set(int64_t(HorizonProfile::kSamples) * 8);
  skylineShown_ = horizon;
}

// --- Textures and targets ---

TextureHandle GlRenderer::CreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint8_t> zeros;
  // Passing null to glTexImage2D would leave the contents undefined, so a texture made without
  // pixels starts transparent black.
  if (!rgba) {
    zeros.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    rgba = zeros.data();
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GlMemory::Add(GlMemory::Kind::Image, GlMemory::PictureBytes(width, height));
  // Textures and targets draw their numbers from the same counter and a freed number isn't handed
  // out again, so a stale handle finds nothing instead of somebody else's texture.
  const TextureHandle handle{nextHandle_++};
  textures_[handle.id] = {id, {width, height}, false};
  return handle;
}

bool GlRenderer::UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                               const uint8_t* rgba) {
  auto it = textures_.find(texture.id);
  // A target's texture is written by drawing, not from here.
  if (it == textures_.end() || it->second.ownedByTarget || !rgba) return false;
  const IntSize s = it->second.size;
  // The rectangle must lie wholly inside the texture; one that sticks out is refused, not cut. For
  // a texture 64 wide, x 60 with width 4 passes and width 5 doesn't.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > s.width || y + height > s.height) return false;
  glBindTexture(GL_TEXTURE_2D, it->second.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return true;
}

void GlRenderer::DestroyTexture(TextureHandle texture) {
  auto it = textures_.find(texture.id);
  // Unknown handles, textures owned by a target and the white fallback are passed over quietly.
  if (it == textures_.end() || it->second.ownedByTarget || texture == white_) return;
  glDeleteTextures(1, &it->second.id);
  GlMemory::Add(GlMemory::Kind::Image,
                -GlMemory::PictureBytes(it->second.size.width, it->second.size.height));
  textures_.erase(it);
}

IntSize GlRenderer::TextureSize(TextureHandle texture) const {
  auto it = textures_.find(texture.id);
  return it == textures_.end() ? IntSize{} : it->second.size;
}

RenderTargetHandle GlRenderer::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  auto buffer = std::make_unique<GlFramebuffer>();
  // Nothing is registered before the framebuffer is complete, so a failure leaves both maps as
  // they were.
  if (!buffer->Create(width, height, samples_, true)) return {};
  const TextureHandle texture{nextHandle_++};
  // The flag marks a borrowed name: the framebuffer deletes the texture and has already counted
  // its bytes, which is why there is no GlMemory::Add here.
  textures_[texture.id] = {buffer->ColorTexture(), {width, height}, true};
  const RenderTargetHandle handle{nextHandle_++};
  targets_[handle.id] = {std::move(buffer), texture};
  return handle;
}

void GlRenderer::DestroyRenderTarget(RenderTargetHandle target) {
  auto it = targets_.find(target.id);
  if (it == targets_.end()) return;
  textures_.erase(it->second.texture.id);  // the framebuffer owns the GL texture
  // Dropping the entry destroys the framebuffer, and its destructor frees the GL objects.
  targets_.erase(it);
}

TextureHandle GlRenderer::TargetTexture(RenderTargetHandle target) const {
  auto it = targets_.find(target.id);
  return it == targets_.end() ? TextureHandle{} : it->second.texture;
}

IntSize GlRenderer::TargetSize(RenderTargetHandle target) const {
  auto it = targets_.find(target.id);
  if (it == targets_.end()) return {};
  return {it->second.buffer->Width(), it->second.buffer->Height()};
}

bool GlRenderer::ReadTargetPixels(RenderTargetHandle target, std::vector<uint8_t>& rgba) {
  rgba.clear();
  auto it = targets_.find(target.id);
  if (!ok_ || it == targets_.end()) return false;
  const GlFramebuffer& buffer = *it->second.buffer;
  // Targets keep their top row first, like every texture made from pixels: no flip.
  rgba.resize(static_cast<size_t>(buffer.Width()) * static_cast<size_t>(buffer.Height()) * 4);
  // glReadPixels can't read a multisampled framebuffer, so the resolved one is used. It holds what
  // the last DrawFrame or RenderCamera resolved into it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer.ResolvedFramebuffer());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, buffer.Width(), buffer.Height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

// --- The frame ---

void GlRenderer::CountDraw(int triangles, bool shadowPass) {
  // The totals include the shadow pass; the shadow counts are a part of them, not an addition.
  frame_.drawCalls += 1;
  frame_.triangles += triangles;
  if (!shadowPass) return;
  frame_.shadowDrawCalls += 1;
  frame_.shadowTriangles += triangles;
}

void GlRenderer::DrawFrame() {
  // Counting starts afresh here and ends when EndFrame copies the counts to stats_, so a
  // RenderCamera call in between is counted with this frame.
  frame_ = {};
  if (!ok_) return;
  // The copies of a scene's meshes go as soon as another scene is shown, not up to 120 frames later
  // with both scenes' copies held.
  const Scene* shown = SceneManager::Current() ? SceneManager::Current()->ActiveScene() : nullptr;
  // Static, so the reference below has a string to refer to when no scene is shown.
  static const std::string kNone;
  const std::string& shownName = shown ? shown->Name() : kNone;
  if (++frameNumber_ % 120 == 0 || shownName != shownScene_) meshes_.PurgeUnused();
  shownScene_ = shownName;
  const double start = Milliseconds();
  // Gathered once and shared by every view of this frame; the views differ in what they cull, not
  // in what they start from.
  CollectScene();
  lighting_ = FindLighting();
  frame_.prepareMilliseconds += Milliseconds() - start;

  for (Scene* scene : ScenesActiveFirst()) {
    const RenderWorld* w = scene->FindSystem<RenderWorld>();
    if (!w) continue;
    for (const Camera* c : w->Cameras()) {
      // Cameras with a target go before the main one, so their textures hold this frame's picture
      // by the time the UI is drawn.
      if (!c->IsActive() || !c->target.Valid()) continue;
      auto it = targets_.find(c->target.id);
      // A handle whose target has been destroyed skips the camera.
      if (it == targets_.end()) continue;
      DrawView(MakeView(*c, true), it->second.buffer->DrawFramebuffer());
      it->second.buffer->Resolve();
    }
  }

  const IntSize size = drawableSize_();
  // Must come before the main view, because a resized window needs a new buffer, and the copy to
  // the window works on equal sizes.
  if (!EnsureScreenBuffer(size)) return;
  haveMainView_ = false;
  if (const Camera* main = Camera::Main()) {
    mainView_ = MakeView(*main, false);
    DrawView(mainView_, screen_.DrawFramebuffer());
    haveMainView_ = true;
  } else {
    // With no main camera the window shows the fog colour instead of the last picture.
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.DrawFramebuffer());
    const Vec3 fog = lighting_.look.fogColor;
    glClearColor(fog.r, fog.g, fog.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The copy also averages the samples. Debug lines come after it because they are drawn straight
  // onto the window.
  screen_.BlitTo(0);
  if (haveMainView_ && DebugDraw::Enabled()) DrawDebugLines(mainView_);
}

void GlRenderer::EndFrame() {
  if (!ok_) return;
  // Drawn before anything is read back, so screenshots and the kept frame include the UI.
  Draw2D();
  if (!screenshotQueue_.empty()) {
    const IntSize s = drawableSize_();
    std::vector<uint8_t> pixels;
    // Read before the buffers are swapped, after which the back buffer is undefined. One read
    // serves every request in the queue.
    ReadPixels(0, true, pixels);
    // A callback may ask for the next screenshot: that one waits for the next frame.
    const auto queue = std::move(screenshotQueue_);
    screenshotQueue_.clear();
    for (const auto& [path, done] : queue) {
      const bool written = PngWriter::Write(path, s.width, s.height, pixels.data(), true);
      if (written) {
        Log::Info("screenshot saved: " + path);
      } else {
        Log::Warning("could not save the screenshot to " + path);
      }
      done(written ? Result<void>() : Fail("could not write " + path));
    }
  }
  if (keepLastFrame_) {
    // The window's own picture is lost at the swap, so a copy is kept for SaveLastFrame, remade
    // when the window changes size.
    const IntSize s = drawableSize_();
    if (lastFrame_.Width() != s.width || lastFrame_.Height() != s.height || !lastFrame_.Valid()) {
      // One sample and no texture: the pixels can be read straight from its draw framebuffer.
      lastFrame_.Create(s.width, s.height, 1, false);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, lastFrame_.DrawFramebuffer());
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    haveLastFrame_ = true;
  }
  frame_.debugLines = static_cast<int>(DebugDraw::Lines().size());
  DebugDraw::Clear();
  stats_ = frame_;
  run_.Add(frame_);
  // GL keeps an error until it is asked, so this one may come from any call since the last check,
  // not just from EndFrame.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    Log::Once(LogLevel::Warning, "gl-error",
              "OpenGL reported error " + std::to_string(e) + " during a frame");
  }
}

void GlRenderer::RenderCamera(const Camera& camera) {
  if (!ok_) return;
  auto it = targets_.find(camera.target.id);
  if (it == targets_.end()) {
    Log::Warning("RenderCamera needs a camera with a render target");
    return;
  }
  // Gathered again, since this may be called outside DrawFrame, when items_ could point at things
  // that have gone. The frame number hasn't moved, so BatchStillPieces doesn't count it as another
  // still frame.
  CollectScene();
  lighting_ = FindLighting();
  DrawView(MakeView(camera, true), it->second.buffer->DrawFramebuffer());
  it->second.buffer->Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::SaveLastFrame(const std::string& path) {
  // Set by EndFrame while keepLastFrame_ is on.
  if (!haveLastFrame_) {
    Log::Warning("no finished frame to save as " + path);
    return false;
  }
  std::vector<uint8_t> pixels;
  ReadPixels(lastFrame_.DrawFramebuffer(), false, pixels);
  return PngWriter::Write(path, lastFrame_.Width(), lastFrame_.Height(), pixels.data(), true);
}

void GlRenderer::ReadPixels(GLuint framebuffer, bool backBuffer, std::vector<uint8_t>& out) const {
  // The size is the window's for framebuffer 0 and the kept frame's for anything else, so no other
  // framebuffer may be passed.
  const IntSize s = framebuffer == 0 ? drawableSize_() : IntSize{lastFrame_.Width(), lastFrame_.Height()};
  out.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadBuffer(backBuffer ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The window is opaque whatever its alpha channel holds.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

bool GlRenderer::EnsureScreenBuffer(IntSize size) {
  // A minimised window can report 0 by 0; one pixel keeps the buffer valid.
  size.width = std::max(size.width, 1);
  size.height = std::max(size.height, 1);
  if (screen_.Valid() && screen_.Width() == size.width && screen_.Height() == size.height) return true;
  if (screen_.Create(size.width, size.height, samples_, false)) return true;
  Log::Warning("multisampled drawing is not available; drawing without it");
  // Stays at 1 from now on, so render targets made later go without multisampling as well.
  samples_ = 1;
  return screen_.Create(size.width, size.height, 1, false);
}

void GlRenderer::EnsureShadowMap(int size) {
  // Kept between views and frames, and remade only when the setting changes its size.
  if (shadowFbo_ && shadowSize_ == size) return;
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  shadowSize_ = size;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  shadowBytes_.Set(GlMemory::PictureBytes(size, size));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  SetShadowMapWrap();
  // Sampling now gives the result of a depth comparison instead of the depth, as sampler2DShadow
  // needs; with the linear filter, neighbouring results are blended.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum noColor = GL_NONE;
  // There is no colour attachment, and leaving one named as draw or read buffer can make the
  // framebuffer incomplete.
  glDrawBuffers(1, &noColor);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("shadow map framebuffer incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::Lighting GlRenderer::FindLighting() const {
  Lighting l;
  bool haveLook = false;
  for (Scene* scene : ScenesActiveFirst()) {
    const RenderWorld* w = scene->FindSystem<RenderWorld>();
    if (!w) continue;
    // Light and environment are looked for separately: if the active scene has a light but no
    // environment, the look comes from the next scene that has one.
    if (!l.light) l.light = w->ActiveLight();
    if (!haveLook) {
      if (const Environment* e = w->ActiveEnvironment()) {
        l.look = e->look;
        haveLook = true;
      }
    }
  }
  return l;
}

void GlRenderer::CollectScene() {
  // The items hold bare pointers to renderers and meshes, so the list is good only until the
  // scenes change, and every drawing path rebuilds it first.
  items_.clear();
  for (Scene* scene : ScenesActiveFirst()) {
    const RenderWorld* w = scene->FindSystem<RenderWorld>();
    if (!w) continue;
    for (const MeshRenderer* r : w->ActiveMeshRenderers()) {
      if (!r->IsVisible() || r->mesh->Indices().empty()) continue;
      const Mat4 m = r->GetTransform().LocalToWorld();
      const glm::mat3 linear(m);
      // The determinant is the volume scale, so an even scale of 0.0001 or less falls at or about
      // this limit as well.
      if (std::abs(glm::determinant(linear)) < 1e-12f) continue;  // squashed flat: nothing to see
      const Mesh& mesh = *r->mesh;
      const Material& mat = r->material;
      SceneItem it;
      it.renderer = r;
      it.chain = &r->mesh;
      it.mesh = &mesh;
      it.center = Vec3(m * Vec4(mesh.BoundsCenter(), 1.0f));
      // The longest axis keeps a stretched mesh inside its sphere: radius 0.5 scaled by 1, 2 and 3
      // gives 1.5.
      it.radius = mesh.BoundsRadius() *
                  std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
      it.layerBit = Layers::Bit(r->Owner().Layer());
      // The small margin keeps a colour that is opaque but for rounding out of the sorted, blended
      // pass.
      it.opaque = mat.color.a >= 0.999f;
      // A negative determinant turns triangles inside out, so DrawMeshGroups has to swap the
      // winding for these.
      it.mirrored = glm::determinant(linear) < 0.0f;
      it.casts = mat.castShadows && it.opaque;
      it.data = MakeInstance(m, mat);
      items_.push_back(it);
    }
  }
  BatchStillPieces();
}

// Merges opaque pieces that stand still and share a layer, a ground patch and a look into single
// meshes, then rebuilds items_ as the remaining pieces followed by the batches. It works on the
// list CollectScene has just filled, and may run several times in one frame.
void GlRenderer::BatchStillPieces() {
  // Only the first collection of a frame advances the still counts; a RenderCamera in the same
  // frame must not make a piece look as if it had stood longer.
  const bool newFrame = collected_ != frameNumber_;
  collected_ = frameNumber_;
  struct Group {
    uint32_t layerBit;
    const Material* look;
    int patchX, patchZ;
    std::vector<uint32_t> items;
  };
  std::vector<Group> groups;
  std::vector<uint32_t> keep;
  keep.reserve(items_.size());
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const SceneItem& it = items_[i];
    const MeshRenderer* r = it.renderer;
    if (!r->standsStill || !it.opaque || !static_batch::Mergeable(r->material)) {
      keep.push_back(i);
      continue;
    }
    const Mat4 m = r->GetTransform().LocalToWorld();
    Still& still = still_[r];
    if (newFrame) {
      const bool same = still.mesh == r->mesh.get() && still.localToWorld == m &&
                        still.material.color == r->material.color &&
                        static_batch::SameLook(still.material, r->material);
      // A recorded mesh means the piece was seen before, so a difference is a real change and not
      // its first sight. The mark stays as long as the entry does.
      if (!same && still.mesh) still.moved = true;
      still.frames = same ? still.frames + 1 : 0;
      still.localToWorld = m;
      still.material = r->material;
      still.mesh = r->mesh.get();
    }
    still.seen = frameNumber_;
    // A piece that has never changed joins on its second frame: it is 0 when first seen and 1 on
    // the next. One that has changed must stay put for kStillFrames, so that stop-and-go movers
    // don't force a merge at each stop.
    if (still.frames < (still.moved ? static_batch::kStillFrames : 1)) {
      keep.push_back(i);
      continue;
    }
    // floor, not a cast, so -0.3 lands in patch -1 and 0.3 in patch 0; a cast would put both in 0
    // and make that patch twice as wide. Patches keep a batch small enough to be culled.
    const int px = int(std::floor(it.center.x / static_batch::kPatchSize));
    const int pz = int(std::floor(it.center.z / static_batch::kPatchSize));
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
      return x.layerBit == it.layerBit && x.patchX == px && x.patchZ == pz &&
             static_batch::SameLook(*x.look, r->material);
    });
    if (g == groups.end()) g = groups.insert(groups.end(), Group{it.layerBit, &r->material, px, pz, {}});
    g->items.push_back(i);
  }
  // The map is keyed by address, so entries not seen this frame are dropped before a new renderer
  // at the same address could inherit them. A piece that was hidden starts over as new.
  if (newFrame) std::erase_if(still_, [&](const auto& e) { return e.second.seen < frameNumber_; });

  // A batch made last frame of the same pieces is still right: a piece that moved or changed would
  // have left it.
  std::vector<Batch> next;
  for (Group& g : groups) {
    // Merging a single piece would save no draw.
    if (g.items.size() < 2) {
      keep.insert(keep.end(), g.items.begin(), g.items.end());
      continue;
    }
    std::vector<const MeshRenderer*> members;
    for (uint32_t i : g.items) members.push_back(items_[i].renderer);
    // Members are compared in order, which follows the order of collection. A batch already taken
    // over has had its mesh moved out, so the b.mesh test skips it. Keeping the old mesh also
    // keeps its GPU copy.
    auto old = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
      return b.mesh && b.layerBit == g.layerBit && b.members == members &&
             static_batch::SameLook(b.material, *g.look);
    });
    if (old != batches_.end()) {
      next.push_back(std::move(*old));
      continue;
    }
    std::vector<PlacedMesh> pieces;
    for (const MeshRenderer* r : members)
      pieces.push_back({r->mesh.get(), r->GetTransform().LocalToWorld(), r->material.color});
    next.push_back({std::move(members), static_batch::Merge(pieces), static_batch::BatchMaterial(*g.look),
                    g.layerBit, frameNumber_});
  }
  // The items below point at the mesh pointers inside batches_, so the vector must have its final
  // contents before they are made and stay untouched while they are used.
  batches_ = std::move(next);

  // Groups of one were added at the end; sorting the indices brings back the order of collection.
  std::sort(keep.begin(), keep.end());
  std::vector<SceneItem> items;
  items.reserve(keep.size() + batches_.size());
  for (uint32_t i : keep) items.push_back(items_[i]);
  for (const Batch& b : batches_) {
    SceneItem it;
    // Batches have no single renderer, so later stages work from the item's own fields.
    it.renderer = nullptr;
    it.chain = &b.mesh;
    it.mesh = b.mesh.get();
    it.center = b.mesh->BoundsCenter();
    it.radius = b.mesh->BoundsRadius();
    it.layerBit = b.layerBit;
    it.opaque = true;
    it.casts = b.material.castShadows;
    it.mirrored = false;
    // The merged vertices are already in world space, hence the identity matrix here and the
    // bounds taken without scaling.
    it.data = MakeInstance(Mat4(1.0f), b.material);
    items.push_back(it);
  }
  items_ = std::move(items);
}

GlRenderer::View GlRenderer::MakeView(const Camera& camera, bool toTarget) const {
  View v;
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix();
  v.flipY = toTarget;
  // A target's rows are stored top row first, like every texture made from pixels.
  if (toTarget) v.projection = glm::scale(Mat4(1.0f), Vec3(1.0f, -1.0f, 1.0f)) * v.projection;
  v.viewProjection = v.projection * v.view;
  const Transform& t = camera.GetTransform();
  v.position = t.Position();
  v.forward = t.Forward();
  v.right = t.Right();
  v.up = t.Up();
  v.size = toTarget ? TargetSize(camera.target) : drawableSize_();
  v.mask = camera.cullingMask;
  v.clear = camera.clearMode;
  v.background = camera.backgroundColor;
  // The clamped values feed the shadow fit, the levels of detail and the sky, while the projection
  // is the camera's own. Far is kept just beyond near, so near 0.1 with far 0.05 gives 0.1001, and
  // the angle stays short of 180 degrees, where its tangent would blow up.
  v.nearClip = std::max(camera.nearClip, 1e-4f);
  v.farClip = std::max(camera.farClip, v.nearClip * 1.001f);
  v.fovY = glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f));
  v.aspect = camera.Aspect();
  return v;
}

void GlRenderer::UploadInstances(const std::vector<InstanceData>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // a fresh store: no waiting on the last use
  instanceBytes_.Set(bytes);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
}

// Draws each group with one instanced call. instanceBase is where this pass's items start in the
// shared instance buffer, and g.first counts from there: with 3 casters ahead of the opaque items,
// an opaque group whose first is 2 begins at instance 5.
void GlRenderer::DrawMeshGroups(const std::vector<uint32_t>& order, const std::vector<DrawGroup>& groups,
                                size_t instanceBase, GlShader& shader, bool shadowPass, bool flipY) {
  shader.Use();
  const std::vector<const MeshPtr*>& meshes = shadowPass ? casterMesh_ : drawMesh_;
  for (const DrawGroup& g : groups) {
    // The view matrix mirrors z (our +z forward is OpenGL's -z), which swaps the screen winding; a
    // target's upside-down projection and a mirrored object each swap it once more.
    if (!shadowPass) glFrontFace(flipY != g.mirrored ? GL_CCW : GL_CW);
    // A group shares one mesh, so its first item speaks for the rest.
    const MeshPtr& mesh = *meshes[order[g.first]];
    const GlMesh& gm = meshes_.Get(mesh);
    glBindVertexArray(gm.vao);
    // Bound anew for each group, because Get leaves the mesh's own vertex buffer bound when it has
    // just uploaded it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // GL 3.3 has no starting instance for a draw, so the attribute pointers are moved instead.
    GlMeshCache::PointInstances((instanceBase + g.first) * sizeof(InstanceData));
    const auto count = static_cast<GLsizei>(g.count);
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, count);
    CountDraw(static_cast<int>(mesh->TriangleCount()) * count, shadowPass);
    if (shadowPass) {
      frame_.shadowCasters += count;
    } else {
      frame_.meshInstances += count;
    }
  }
  glBindVertexArray(0);
}

// Draws one camera's picture into the given framebuffer. The lists, groups and shadow fit are
// settled on the CPU first, then everything goes up in one upload, and the passes run in the order
// shadow map, sky, opaque, transparent, particles. The shadow map and the scratch lists are shared
// between views, so one view must be finished before the next begins.
void GlRenderer::DrawView(const View& view, GLuint framebuffer) {
  frame_.cameras += 1;
  const double prepareStart = Milliseconds();
  const RenderSettings& settings = RenderSettings::Get();
  const Frustum frustum(view.viewProjection);
  std::vector<uint32_t> opaque, transparent, casters;
  // The level of detail follows the size on screen in this view, in its shadow too.
  drawMesh_.assign(items_.size(), nullptr);
  casterMesh_.assign(items_.size(), nullptr);
  drawKeys_.assign(items_.size(), DrawKey{});
  casterKeys_.assign(items_.size(), DrawKey{});
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const SceneItem& it = items_[i];
    if (!(it.layerBit & view.mask)) continue;
    // Nearest point of its bounds, in pixels per unit of its mesh.
    const float distance = glm::length(it.center - view.position) - it.radius;
    // World units per mesh unit: a radius of 0.5 grown to 1.5 gives 3. The floor avoids dividing
    // by zero for a mesh that is a single point.
    const float scale = it.radius / std::max(it.mesh->BoundsRadius(), 1e-6f);
    drawMesh_[i] =
        &lod::Pick(*it.chain, lod::PixelsPerMetre(distance, view.fovY, float(view.size.height)) * scale);
    // Set for items outside the view as well, since they may still throw a shadow into it; the
    // frustum test below decides only what the camera draws.
    casterMesh_[i] = drawMesh_[i];
    drawKeys_[i] = {drawMesh_[i]->get(), it.mirrored};
    if (frustum.Intersects(it.center, it.radius)) (it.opaque ? opaque : transparent).push_back(i);
  }

  // Shadow map over a sphere round the part of the view within the shadow distance, turned with the
  // light and moved in whole texels so the shadow edges stay still while the camera moves.
  const DirectionalLight* light = lighting_.light;
  bool shadows = light && light->shadows && light->shadowStrength > 0.0f && settings.shadowDistance > 0.0f;
  Mat4 lightViewProjection(1.0f), shadowMatrix(1.0f);
  float coverRadius = 1.0f;
  const int mapSize = std::clamp(settings.shadowMapSize, 256, 8192);
  if (shadows) {
    const float far = std::min(settings.shadowDistance, view.farClip);
    const float near = view.nearClip;
    const float tanY = std::tan(view.fovY * 0.5f), tanX = tanY * view.aspect;
    const float k2 = tanX * tanX + tanY * tanY;
    // The centre on the view axis that is equally far from the near and far corners. With near
    // about 0, far 100 and k2 0.5 it lies at 75, and both distances are 75. For wide views it
    // would pass the far plane, so it stops there and the larger distance below is the radius.
    const float along = std::min((far + near) * (1.0f + k2) * 0.5f, far);
    coverRadius = std::max(std::sqrt((far - along) * (far - along) + far * far * k2),
                           std::sqrt((along - near) * (along - near) + near * near * k2));
    const Vec3 l = light->Direction();
    // lookAt needs an up vector that isn't parallel to the direction, so a light shining almost
    // straight down takes z.
    const Vec3 up = std::abs(l.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // A pure turn about the origin, so the texel grid depends on the light alone and not on where
    // the camera is.
    const Mat4 turn = glm::lookAt(Vec3(0.0f), l, up);
    Vec3 centre = Vec3(turn * Vec4(view.position + view.forward * along, 1.0f));
    const float texel = 2.0f * coverRadius / float(mapSize);
    // With texels of 0.05, a centre at 1.23 moves to 1.20. This holds the edges still because the
    // radius, and so the texel size, doesn't depend on the camera's position.
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    centre = Vec3(glm::inverse(turn) * Vec4(centre, 1.0f));
    // For a radius of 75 the eye stands 155 behind the centre and the depth range of 230 ends
    // exactly at the sphere's far side.
    const Vec3 eye = centre - l * (coverRadius + kShadowCasterReach);
    const Mat4 lightView = glm::lookAt(eye, centre, up);
    const Mat4 lightProjection = glm::ortho(-coverRadius, coverRadius, -coverRadius, coverRadius, 0.0f,
                                            2.0f * coverRadius + kShadowCasterReach);
    lightViewProjection = lightProjection * lightView;
    // Clip space runs from -1 to 1 and texture space from 0 to 1, so the matrix halves first and
    // then shifts: -1 becomes 0 and 1 stays 1.
    const Mat4 toUnit = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    shadowMatrix = toUnit * lightViewProjection;
    const Frustum lightFrustum(lightViewProjection);
    // Shadows land only on what the view shows within the shadow distance: a caster whose shadow,
    // swept along the light to the far side of the map, stays outside that volume is left out.
    const Frustum shaded(glm::perspective(view.fovY, view.aspect, near, std::max(far, near * 1.001f)) *
                         view.view);
    const float depth = 2.0f * coverRadius + kShadowCasterReach;
    // The shadow's soft edge hides a coarser outline, as far as it is wide.
    const float tolerance = std::max(settings.shadowSoftness / texel, 1.5f) / lod::kTolerancePixels;
    for (uint32_t i = 0; i < items_.size(); ++i) {
      const SceneItem& it = items_[i];
      if (!it.casts || !(it.layerBit & view.mask) || !lightFrustum.Intersects(it.center, it.radius)) continue;
      // How far the shadow can run before it leaves the map: a caster 100 in front of the eye in a
      // range of 230 sweeps 130.
      const float reach = std::max(depth - glm::dot(it.center - eye, l), 0.0f);
      if (!shaded.IntersectsSwept(it.center, it.radius, l, reach)) continue;
      casters.push_back(i);
      // In the shadow map what counts is its size in texels.
      const float scale = it.radius / std::max(it.mesh->BoundsRadius(), 1e-6f);
      // A wider blur raises the tolerance, so Pick is told of fewer pixels per unit.
      casterMesh_[i] = &lod::Pick(*it.chain, scale / (texel * tolerance));
      casterKeys_[i] = {casterMesh_[i]->get(), it.mirrored};
    }
    // With nothing to cast, the pass is skipped and the shader is told not to sample, since the
    // map may still hold another view's depths.
    shadows = !casters.empty();
  }

  {
    std::vector<const MeshPtr*> chains(items_.size(), nullptr);
    // Transparent items get no chain and aren't shared, as they must keep their order in depth.
    for (uint32_t i : opaque) chains[i] = items_[i].chain;
    for (uint32_t i : casters) chains[i] = items_[i].chain;
    ShareLevels(opaque, chains, drawMesh_, drawKeys_, DrawPass::Camera, kShareTriangles);
    ShareLevels(casters, chains, casterMesh_, casterKeys_, DrawPass::Shadow, kShareTriangles);
  }
  const std::vector<DrawGroup> opaqueDraws = GroupByMesh(opaque, drawKeys_, DrawPass::Camera);
  const std::vector<DrawGroup> casterDraws = GroupByMesh(casters, casterKeys_, DrawPass::Shadow);
  // Sorted by depth along the view direction. GroupRuns then works on this order, while the opaque
  // items can be grouped freely because the depth test settles what is in front.
  std::sort(transparent.begin(), transparent.end(), [&](uint32_t a, uint32_t b) {
    return glm::dot(items_[a].center - view.position, view.forward) >
           glm::dot(items_[b].center - view.position, view.forward);
  });
  const std::vector<DrawGroup> transparentDraws = GroupRuns(transparent, drawKeys_, DrawPass::Camera);
  // Filled after grouping and sorting, because a group's first and count refer to positions in
  // these finished lists. The order of casters, opaque, transparent fixes the bases passed to
  // DrawMeshGroups below.
  instances_.clear();
  for (uint32_t i : casters) instances_.push_back(items_[i].data);
  for (uint32_t i : opaque) instances_.push_back(items_[i].data);
  for (uint32_t i : transparent) instances_.push_back(items_[i].data);
  frame_.prepareMilliseconds += Milliseconds() - prepareStart;
  UploadInstances(instances_);

  if (shadows) {
    EnsureShadowMap(mapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, mapSize, mapSize);
    // glClear leaves depth alone while the mask is off, so it goes on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of each triangle cast, which is why DrawMeshGroups doesn't set the winding in
    // this pass.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on slanted faces, so surfaces don't
    // shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    shadowShader_.Use();
    shadowShader_.Set("uViewProj", lightViewProjection);
    DrawMeshGroups(casters, casterDraws, 0, shadowShader_, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, view.size.width, view.size.height);
  glDepthMask(GL_TRUE);
  const EnvironmentLook& look = lighting_.look;
  if (view.clear == Camera::ClearMode::SolidColor) {
    glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
  } else {
    glClearColor(look.skyHorizon.r, look.skyHorizon.g, look.skyHorizon.b, 1.0f);
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Without a light the colour is black, so the direction only has to be a valid one and the
  // ambient colours do the lighting.
  const Vec3 lightDir = light ? light->Direction() : Vec3(0, -1, 0);
  const Vec3 lightColor = light ? light->color * light->intensity : Vec3(0.0f);
  if (view.clear == Camera::ClearMode::Sky) {
    // The sky neither tests nor writes depth and is drawn first, so whatever follows covers it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyShader_.Use();
    skyShader_.Set("uInvViewProj", glm::inverse(view.viewProjection));
    skyShader_.Set("uTop", look.skyTop);
    skyShader_.Set("uHorizon", look.skyHorizon);
    skyShader_.Set("uBottom", look.skyBottom);
    // The light's direction is the way it travels; the sun stands the opposite way.
    skyShader_.Set("uSunDir", -lightDir);
    skyShader_.Set("uSunColor", light ? light->color : Vec3(0.0f));
    skyShader_.Set("uSunGlow", look.sunGlow);
    skyShader_.Set("uCameraPos", view.position);
    skyShader_.Set("uPixelAngle", view.fovY / float(std::max(view.size.height, 1)));
    // No cosine reaches 2, so a sun size of 0 turns the disc off.
    skyShader_.Set("uSunDisc", Vec4(look.sunDiscColor, look.sunSize > 0.0f ? std::cos(look.sunSize) : 2.0f));
    // Wrapped while still a double, because a float loses fine steps as it grows: just below
    // 100000 it moves in steps of about 0.008 seconds.
    skyShader_.Set("uTime", static_cast<float>(std::fmod(Time::GameTime(), 100000.0)));
    // The last component is the on switch, and the max calls keep the divisions away from zero.
    skyShader_.Set("uClouds", Vec4(look.cloudCover, std::max(look.cloudHeight, 1.0f),
                                   1.0f / std::max(look.cloudScale, 1.0f), look.cloudCover > 0.0f ? 1.0f : 0.0f));
    skyShader_.Set("uCloudDrift", look.cloudDrift);
    skyShader_.Set("uCloudColor", look.cloudColor);
    skyShader_.Set("uCloudShade", look.cloudShade);
    skyShader_.Set("uSea", Vec4(look.seaHeight, 1.0f / std::max(look.seaScale, 1.0f),
                                std::max(look.seaFadeEnd, 1.0f), look.sea ? 1.0f : 0.0f));
    skyShader_.Set("uSeaColor", look.seaColor);
    skyShader_.Set("uSeaShade", look.seaShade);
    skyShader_.Set("uFogColor", look.fogColor);
    // Binds on unit 0, which is still active, so it has to come before the units are filled below.
    UploadSkyline(look.horizon);
    // skyline_ may remain from an earlier look, so the current one must have a horizon too.
    skyShader_.Set("uSkylineOn", look.horizon && skyline_ ? 1 : 0);
    if (look.horizon) {
      skyShader_.Set("uFarColor", look.horizon->farColor);
      skyShader_.Set("uNearColor", look.horizon->nearColor);
    }
    glActiveTexture(GL_TEXTURE0 + kSkyNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, skyNoise_);
    glActiveTexture(GL_TEXTURE0 + kSkylineUnit);
    glBindTexture(GL_TEXTURE_2D, skyline_);
    // Back to unit 0, or the next upload would replace the skyline's binding.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
    glDepthMask(GL_TRUE);
  }

  meshShader_.Use();
  meshShader_.Set("uViewProj", view.viewProjection);
  meshShader_.Set("uCameraPos", view.position);
  meshShader_.Set("uCameraForward", view.forward);
  meshShader_.Set("uLightDir", lightDir);
  meshShader_.Set("uLightColor", lightColor);
  meshShader_.Set("uAmbientSky", look.ambientSky);
  meshShader_.Set("uAmbientGround", look.ambientGround);
  meshShader_.Set("uFogColor", look.fogColor);
  meshShader_.Set("uFogRange", look.fog ? Vec2(look.fogStart, look.fogEnd) : Vec2(0.0f));
  meshShader_.Set("uShadowsOn", shadows ? 1 : 0);
  if (shadows) {
    const float texelWorld = 2.0f * coverRadius / float(mapSize);
    // The blur's width as a share of the map: 0.3 over a width of 150 is 0.002. It is never under
    // one and a half texels, about 0.0007 for a map of 2048, so the edge doesn't show steps.
    const float filter = std::max(settings.shadowSoftness / (2.0f * coverRadius), 1.5f / float(mapSize));
    meshShader_.Set("uShadowMatrix", shadowMatrix);
    // Half a texel's width expressed in the map's depth range: with radius 75 and 2048 texels,
    // 0.0366 out of 230 gives about 0.00016.
    meshShader_.Set("uShadowBias", 0.5f * texelWorld / (2.0f * coverRadius + kShadowCasterReach));
    meshShader_.Set("uShadowParams",
                    Vec4(filter, texelWorld * 1.5f, light->shadowStrength, settings.shadowDistance));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawMeshGroups(opaque, opaqueDraws, casters.size(), meshShader_, false, view.flipY);
  if (!transparent.empty()) {
    // Far to near, one run of equal meshes at a time, so blending stays in order.
    SetBlendStraightAlpha();
    // Still tested against the opaque depths, but not written, so one transparent surface doesn't
    // hide another behind it.
    glDepthMask(GL_FALSE);
    DrawMeshGroups(transparent, transparentDraws, casters.size() + opaque.size(), meshShader_, false,
                   view.flipY);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (RenderSettings::Get().drawParticles) DrawParticles(view);
  // Back to GL's defaults, which the shadow, sky and 2D passes don't set for the winding.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
}

// Collects the particles of every active emitter this camera can see into one list and draws them
// with a single instanced call. It runs after the meshes, so their depths can hide particles.
void GlRenderer::DrawParticles(const View& view) {
  const double prepareStart = Milliseconds();
  particles_.clear();
  for (Scene* scene : ScenesActiveFirst()) {
    const RenderWorld* w = scene->FindSystem<RenderWorld>();
    if (!w) continue;
    for (const ParticleEmitter* e : w->Emitters()) {
      if (!e->IsActive() || !(Layers::Bit(e->Owner().Layer()) & view.mask)) continue;
      const bool tumbling = e->effect.style == ParticleEffect::Style::Confetti;
      const float style = float(static_cast<int>(e->effect.style));
      for (const Particle& p : e->Particles()) {
        const float alpha = e->AlphaOf(p);
        // 0.002 of 255 is about half a colour step, too faint to see.
        if (alpha <= 0.002f) continue;
        ParticleInstance pi;
        pi.posSize = Vec4(p.position, e->SizeOf(p));
        pi.color = Vec4(Vec3(p.color), alpha);
        const Quat& q = p.rotation;
        // Confetti turns freely and sends its whole quaternion. The others send one angle about z:
        // for a quarter turn z and w are both 0.707, atan2 gives 45 degrees, and doubling it gives
        // 90.
        pi.rotation = tumbling ? Vec4(q.x, q.y, q.z, q.w) : Vec4(2.0f * std::atan2(q.z, q.w), 0, 0, 0);
        pi.params = Vec4(style, e->effect.aspect, 0, 0);
        particles_.push_back(pi);
      }
    }
  }
  // Sorted across emitters, not within each, so overlapping effects blend far to near.
  std::sort(particles_.begin(), particles_.end(), [&](const ParticleInstance& a, const ParticleInstance& b) {
    return glm::dot(Vec3(a.posSize) - view.position, view.forward) >
           glm::dot(Vec3(b.posSize) - view.position, view.forward);
  });
  frame_.prepareMilliseconds += Milliseconds() - prepareStart;
  // Left after the timing is added, so frames without particles still count the search.
  if (particles_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const auto bytes = static_cast<GLsizeiptr>(particles_.size() * sizeof(ParticleInstance));
  // A fresh store, as in UploadInstances, so the driver needn't wait for an earlier view's draw.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  particleBytes_.Set(bytes);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles_.data());

  const DirectionalLight* light = lighting_.light;
  const EnvironmentLook& look = lighting_.look;
  particleShader_.Use();
  particleShader_.Set("uViewProj", view.viewProjection);
  particleShader_.Set("uCameraPos", view.position);
  particleShader_.Set("uCameraRight", view.right);
  particleShader_.Set("uCameraUp", view.up);
  particleShader_.Set("uLightDir", light ? light->Direction() : Vec3(0, -1, 0));
  particleShader_.Set("uLightColor", light ? light->color * light->intensity : Vec3(0.0f));
  particleShader_.Set("uAmbientSky", look.ambientSky);
  particleShader_.Set("uAmbientGround", look.ambientGround);
  particleShader_.Set("uFogColor", look.fogColor);
  particleShader_.Set("uFogRange", look.fog ? Vec2(look.fogStart, look.fogEnd) : Vec2(0.0f));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied: additive sparkles have alpha 0
  glBindVertexArray(particleVao_);
  // Each particle is a strip of four corners, which makes the two triangles counted below.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
  CountDraw(static_cast<int>(particles_.size()) * 2);
  frame_.particles += static_cast<int>(particles_.size());
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // glClear and later passes need depth writes back on.
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawDebugLines(const View& view) {
  const auto& lines = DebugDraw::Lines();
  if (lines.empty()) return;
  std::vector<LineVertex> verts;
  verts.reserve(lines.size() * 2);
  for (const DebugLine& l : lines) {
    verts.push_back({l.from, l.color});
    verts.push_back({l.to, l.color});
  }
  // Drawn on the window itself after the screen buffer was copied there. That copy carries colour
  // but no depth, so the lines go without a depth test and show through objects.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, view.size.width, view.size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlendStraightAlpha();
  lineShader_.Use();
  lineShader_.Set("uViewProj", view.viewProjection);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(LineVertex)), verts.data(),
               GL_STREAM_DRAW);
  lineBytes_.Set(int64_t(verts.size() * sizeof(LineVertex)));
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
  // Lines count as a draw call but have no triangles.
  CountDraw(0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Draws the UI batches in the order they were queued, so later ones lie on top. All their vertices
// go up at once and each batch is a range of them.
void GlRenderer::Draw2D() {
  const Renderer2D& batch = Renderer2D::Get();
  const auto& verts = batch.Vertices();
  const auto& batches = batch.Batches();
  if (batches.empty()) return;
  const IntSize size = drawableSize_();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlendStraightAlpha();
  spriteShader_.Use();
  spriteShader_.Set("uScreen", Vec2(float(size.width), float(size.height)));
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex2D)), verts.data(),
               GL_STREAM_DRAW);
  spriteBytes_.Set(int64_t(verts.size() * sizeof(Vertex2D)));
  glActiveTexture(GL_TEXTURE0);
  for (const Batch2D& b : batches) {
    // A batch without a texture, or whose texture has been destroyed, uses the white one. That one
    // can't be destroyed, so the second search finds it.
    auto it = textures_.find(b.texture.Valid() ? b.texture.id : white_.id);
    if (it == textures_.end()) it = textures_.find(white_.id);
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom while clips count from the top: in a window 600
      // high, a clip at y 10 with height 100 starts at 490. Negative sizes would be a GL error, so
      // they become 0.
      glScissor(b.clip.x, size.height - (b.clip.y + b.clip.height), std::max(b.clip.width, 0),
                std::max(b.clip.height, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
    // Counted here instead of through CountDraw, so UI triangles stay out of the scene's total.
    frame_.drawCalls += 1;
    frame_.batches2D += 1;
    frame_.triangles2D += static_cast<int>(b.vertexCount / 3);
  }
  // Left on, the scissor would cut the next frame's clears and copies.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace romp
