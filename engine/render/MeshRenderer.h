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
