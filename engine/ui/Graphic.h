#pragma once
// Anything a canvas draws: it builds its mesh as a triangle stream in its own space, hands the
// stream to the mesh effects on its object in component order, and the canvas draws the result.
// A graphic that is switched off (SetEnabled(false)) or whose object is hidden is neither drawn nor
// hit by ray casts; its object's children still are.
#include "engine/animation/PropertyClip.h"
#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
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
  // Whether a point of the graphic's own space takes pointer hits; the rectangle by default.
  virtual bool HitTest(Vec2 localPoint) const;

  // Animation setters: a clip's colour or alpha track drives the first graphic of its target.
  static PropertyClip::ColorSetter ColorSetter();
  static PropertyClip::FloatSetter AlphaSetter();

 protected:
  // Appends the graphic's own triangles (vertex colours already multiplied by colour) and sets the texture.
  virtual void PopulateMesh(UiMesh& mesh, float pixelsPerUnit) = 0;
  void OnAttach() override;

 private:
  Color stateTint_ = Color::White;
  Ref<RectTransform> rect_;
};

}  // namespace romp
