#pragma once
// The OpenGL 3.3 renderer of window runs. Each frame: for every camera view a shadow pass of the
// directional light over the shadow distance, the sky, the opaque meshes grouped by mesh into one
// instanced draw each, the blended meshes far to near, and all particles in one instanced draw;
// the screen view is drawn multisampled and resolved into the window, then the debug lines, the 2D
// batch and the screenshots.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlMemory.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlShader.h"
#include "engine/render/Renderer.h"

namespace romp {

class DirectionalLight;
class MeshRenderer;

class GlRenderer : public Renderer {
 public:
  // Needs the window's OpenGL 3.3 core context to be current; drawableSize gives the window's
  // drawable size in pixels. msaaSamples is capped by what the driver offers.
  GlRenderer(std::function<IntSize()> drawableSize, int msaaSamples);
  ~GlRenderer() override;

  // False when a shader failed to build (the log says which).
  bool Ok() const { return ok_; }
  int MsaaSamples() const { return samples_; }
  // The multisample count a renderer asked for msaaSamples draws with (needs a current context).
  static int SupportedSamples(int msaaSamples);

  bool Headless() const override { return false; }
  void DrawFrame() override;
  void EndFrame() override;

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba,
                              TextureFilter filter = TextureFilter::Linear) override;
  bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                     const uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override;
  IntSize TextureSize(TextureHandle texture) const override;
  TextureHandle WhiteTexture() override { return white_; }

  RenderTargetHandle CreateRenderTarget(int width, int height) override;
  void DestroyRenderTarget(RenderTargetHandle target) override;
  TextureHandle TargetTexture(RenderTargetHandle target) const override;
  IntSize TargetSize(RenderTargetHandle target) const override;
  bool ReadTargetPixels(RenderTargetHandle target, std::vector<uint8_t>& rgba) override;
  void RenderCamera(const Camera& camera) override;

  const RenderStats& Stats() const override { return stats_; }
  // Every finished frame of the run so far.
  const RenderRunStats& RunStats() const { return run_; }
  void SetKeepLastFrame(bool keep) override { keepLastFrame_ = keep; }
  bool SaveLastFrame(const std::string& path) override;

 private:
  struct SceneItem {
    const MeshRenderer* renderer;  // null for a batch of pieces that stand still
    const MeshPtr* chain;          // the finest level of what it draws
    const Mesh* mesh;
    Vec3 center;
    float radius;
    uint32_t layerBit;
    bool opaque;
    bool casts;
    bool mirrored;  // negative scale: its triangles wind the other way on screen
    InstanceData data;
  };
  struct ParticleInstance {
    Vec4 posSize, color, rotation, params;
  };
  struct View {
    Mat4 view, projection, viewProjection;
    Vec3 position, forward, right, up;
    IntSize size;
    uint32_t mask;
    Camera::ClearMode clear;
    Vec4 background;
    bool flipY;
    float nearClip, farClip, fovY, aspect;
  };
  struct Lighting {
    const DirectionalLight* light = nullptr;
    EnvironmentLook look;
  };
  struct Texture {
    GLuint id = 0;
    IntSize size;
    bool ownedByTarget = false;
  };
  struct Target {
    std::unique_ptr<GlFramebuffer> buffer;
    TextureHandle texture;
  };

  bool BuildShaders();
  void CollectScene();
  // Takes the pieces that have stood still long enough out of items_ and puts their batches in.
  void BatchStillPieces();
  Lighting FindLighting() const;
  View MakeView(const Camera& camera, bool toTarget) const;
  void DrawView(const View& view, GLuint framebuffer);
  void DrawMeshGroups(const std::vector<uint32_t>& order, const std::vector<DrawGroup>& groups,
                      size_t instanceBase, GlShader& shader, bool shadowPass, bool flipY = false);
  void DrawParticles(const View& view);
  void DrawDebugLines(const View& view);
  void Draw2D();
  void ReadPixels(GLuint framebuffer, bool backBuffer, std::vector<uint8_t>& out) const;
  bool EnsureScreenBuffer(IntSize size);
  void EnsureShadowMap(int size);
  void UploadInstances(const std::vector<InstanceData>& data);
  void CountDraw(int triangles, bool shadowPass = false);
  void MakeSkyNoise();
  void UploadSkyline(const std::shared_ptr<const HorizonProfile>& horizon);

  std::function<IntSize()> drawableSize_;
  int samples_ = 1;
  bool ok_ = false;

  GlShader meshShader_, shadowShader_, skyShader_, particleShader_, lineShader_, spriteShader_;
  GlMeshCache meshes_;
  GlFramebuffer screen_, lastFrame_;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  GLuint lineVao_ = 0, lineVbo_ = 0;
  GLuint spriteVao_ = 0, spriteVbo_ = 0;
  GLuint skyNoise_ = 0, skyline_ = 0;
  std::shared_ptr<const HorizonProfile> skylineShown_;  // what skyline_ holds
  GlCounted skyNoiseBytes_{GlMemory::Kind::Image}, skylineBytes_{GlMemory::Kind::Image};
  // What the shadow map and the buffers refilled each frame hold now.
  GlCounted shadowBytes_{GlMemory::Kind::Image}, instanceBytes_{GlMemory::Kind::Buffer},
      particleBytes_{GlMemory::Kind::Buffer}, lineBytes_{GlMemory::Kind::Buffer},
      spriteBytes_{GlMemory::Kind::Buffer};

  std::unordered_map<uint32_t, Texture> textures_;
  std::unordered_map<uint32_t, Target> targets_;
  uint32_t nextHandle_ = 1;
  TextureHandle white_;

  // How long each piece marked to stand still has done so, and the batches made of them.
  struct Still {
    Mat4 localToWorld{1.0f};
    Material material;
    const Mesh* mesh = nullptr;
    int frames = 0;
    bool moved = false;  // once seen moving, it waits longer before it joins a batch again
    int64_t seen = 0;
  };
  struct Batch {
    std::vector<const MeshRenderer*> members;  // in the order the mesh holds them
    MeshPtr mesh;
    Material material;
    uint32_t layerBit = 0;
    int64_t seen = 0;
  };
  std::unordered_map<const MeshRenderer*, Still> still_;
  std::vector<Batch> batches_;
  int64_t collected_ = 0;  // the frame number still_ was last brought up to date on

  std::vector<SceneItem> items_;
  std::vector<const MeshPtr*> drawMesh_;    // per item, the level of detail the current view draws
  std::vector<const MeshPtr*> casterMesh_;  // and its shadow pass
  std::vector<DrawKey> drawKeys_, casterKeys_;
  Lighting lighting_;
  std::vector<InstanceData> instances_;
  std::vector<ParticleInstance> particles_;
  // Paths asked for this frame, each with what to call once it is written (or not).
  std::vector<std::pair<std::string, ScreenshotDone>> screenshotQueue_;
  bool keepLastFrame_ = false;
  bool haveLastFrame_ = false;
  View mainView_{};
  bool haveMainView_ = false;
  RenderStats stats_, frame_;
  RenderRunStats run_;
  int64_t frameNumber_ = 0;
  std::string shownScene_;  // the active scene's name at the last frame
};

}  // namespace romp
