#pragma once
// The drawable things of one scene, kept as lists so a renderer never walks the object tree, and the
// per-frame step of its particle emitters (after every late hook, headless too).
#include <span>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace romp {

class MeshRenderer;
class Camera;
class DirectionalLight;
class DrawScale;
class Environment;
class ParticleEmitter;

class RenderWorld : public SceneSystem {
 public:
  explicit RenderWorld(Scene& /*scene*/) {}

  // Steps the emitters and puts the drawing scales on.
  void AfterLateUpdate() override;
  // Takes the drawing scales off again.
  void AfterDraw() override;

  // Every registered component, active or not; check IsVisible()/IsActive() before use.
  const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers_; }
  // The mesh renderers whose objects are active in the hierarchy (enabled or not): what a frame walks,
  // so that hidden parts (the skins a character does not wear) cost nothing.
  std::span<MeshRenderer* const> ActiveMeshRenderers() const {
    return std::span<MeshRenderer* const>(meshRenderers_.data(), activeMeshRenderers_);
  }
  const std::vector<Camera*>& Cameras() const { return cameras_; }  // in order of creation
  const std::vector<DirectionalLight*>& Lights() const { return lights_; }
  const std::vector<Environment*>& Environments() const { return environments_; }
  const std::vector<ParticleEmitter*>& Emitters() const { return emitters_; }

  // The first active light and environment, or null.
  DirectionalLight* ActiveLight() const;
  Environment* ActiveEnvironment() const;

  // Called by the components themselves when they join or leave the scene.
  void Add(MeshRenderer* c);
  void Remove(MeshRenderer* c);
  void ActiveChanged(MeshRenderer* c);
  void Add(Camera* c) { cameras_.push_back(c); }
  void Remove(Camera* c) { Erase(cameras_, c); }
  void Add(DirectionalLight* c) { lights_.push_back(c); }
  void Remove(DirectionalLight* c) { Erase(lights_, c); }
  void Add(Environment* c) { environments_.push_back(c); }
  void Remove(Environment* c) { Erase(environments_, c); }
  void Add(ParticleEmitter* c) { emitters_.push_back(c); }
  void Remove(ParticleEmitter* c) { Erase(emitters_, c); }
  void Add(DrawScale* c) { drawScales_.push_back(c); }
  void Remove(DrawScale* c) { Erase(drawScales_, c); }

  // The world of the component's scene, created on first use.
  static RenderWorld& Of(Scene& scene) { return scene.System<RenderWorld>(); }

 private:
  template <class T>
  static void Erase(std::vector<T*>& v, T* c) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (*it == c) {
        v.erase(it);
        return;
      }
    }
  }

  void SwapMeshRenderers(int i, int j);

  // Unordered, but the active ones first: removal and activity changes swap.
  std::vector<MeshRenderer*> meshRenderers_;
  int activeMeshRenderers_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<DirectionalLight*> lights_;
  std::vector<Environment*> environments_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<DrawScale*> drawScales_;
};

}  // namespace romp
