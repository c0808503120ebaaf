#pragma once
// Draws a mesh with a material at its object's world transform. Pure data: the renderer of the run
// (none when headless) reads it each frame.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace romp {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, const Material& material) : mesh(std::move(mesh)), material(material) {}

  MeshPtr mesh;
  Material material;
  bool enabled = true;
  // Set by whoever builds a piece meant to stand still and keep its look (ground, a stand): the
  // renderer may then draw it merged with others like it (see StaticBatch). Wrongly set, it costs
  // only time: a piece that moves or changes leaves its batch.
  bool standsStill = false;

  // Enabled, with a mesh, and its object active in the hierarchy.
  bool IsVisible() const { return enabled && active_ && mesh != nullptr; }

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  friend class RenderWorld;
  bool active_ = false;
  bool listedActive_ = false;  // where the render world keeps it
  int worldIndex_ = -1;
};

}  // namespace romp
