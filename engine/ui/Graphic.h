#pragma once
// Anything a canvas draws: it builds its mesh as a triangle stream in its own space, hands the
// stream to the mesh effects on its object in component order, and the canvas draws the result.
// A graphic that is switched off (SetEnabled(false)) or whose object is hidden is neither drawn nor
// hit by ray casts; its object's children still are.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/animation/PropertyClip.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/MeshKey.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace romp {

class Graphic : public Behaviour {
 public:
  Color color = Color::White;  // multiplies everything the graphic draws
  bool raycastTarget = true;   // pointer ray casts see it (and so it takes clicks for its controls)

  RectTransform& Rect() const;

  // The multiplier a control sets for its state looks (hover, pressed, not interactable), applied
  // after the mesh effects on top of colour; white by default.
  void SetStateTint(const Color& tint) { stateTint_ = tint; }
  const Color& StateTint() const { return stateTint_; }

  // The mesh as it will be drawn, in the graphic's own space: built, then passed through every
  // switched-on mesh effect of the object in component order. pixelsPerUnit is how many screen
  // pixels one UI unit covers where it is drawn (texts pick their glyph size by it).
  UiMesh BuildMesh(float pixelsPerUnit = 1.0f);
  // BuildMesh's result, kept from the last call and built again only when the graphic or one of its
  // effects keyed something different (see KeyMesh); a graphic or effect that keys nothing is built
  // every time.
  const UiMesh& Mesh(float pixelsPerUnit = 1.0f);
  // The same, for a caller that knows the rectangle (Rect().Rect()) already, as the canvas does.
  const UiMesh& Mesh(float pixelsPerUnit, const UiRect& rect);
  // Rect().Rect(), or the rectangle given to the Mesh call under way: for keys.
  UiRect KeyRect() const { return keyRect_ ? *keyRect_ : Rect().Rect(); }
  // How many times Mesh has built the mesh.
  uint64_t MeshBuilds() const { return meshBuilds_; }
  // Whether a point of the graphic's own space takes pointer hits; the rectangle by default.
  virtual bool HitTest(Vec2 localPoint) const;

  // Animation setters: a clip's colour or alpha track drives the first graphic of its target.
  static PropertyClip::ColorSetter ColorSetter();
  static PropertyClip::FloatSetter AlphaSetter();

 protected:
  // Appends the graphic's own triangles (vertex colours already multiplied by colour) and sets the texture.
  virtual void PopulateMesh(UiMesh& mesh, float pixelsPerUnit) = 0;
  // Writes every value PopulateMesh reads into key and returns true; false (the default) means the
  // graphic cannot tell, and its mesh is built every time it is drawn. A class deriving from one that
  // keys must key its own settings too: the keying classes check that they key the whole object.
  virtual bool KeyMesh(MeshKey& /*key*/, float /*pixelsPerUnit*/) { return false; }
  void OnAttach() override;

 private:
  friend class Canvas;
  // The mesh on the screen as the canvas last submitted it, kept while neither the mesh, the
  // placement nor the state tint changed.
  struct ScreenMesh {
    uint64_t builds = 0;
    glm::mat3 toScreen{0.0f};
    Color32 tint;
    bool valid = false;
    std::vector<Vertex2D> vertices;
  };

  Color stateTint_ = Color::White;
  Ref<RectTransform> rect_;
  UiMesh mesh_;
  MeshKey meshKey_, nextKey_;
  bool meshKeyed_ = false;
  uint64_t meshBuilds_ = 0;
  const UiRect* keyRect_ = nullptr;
  ScreenMesh screen_;
};

}  // namespace romp
