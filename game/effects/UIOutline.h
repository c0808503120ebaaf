#pragma once
// A thick outline for UI texts and images: the widget's mesh drawn eight more times behind itself,
// shifted in eight directions and filled with the effect colour. It can first light up the same corners
// of every glyph quad with a highlight colour (the glint), which reads as a shine on chunky titles.
//
//   UIOutline& outline = title.Owner().AddComponent<UIOutline>();
//   outline.effectColor = Color::FromHex(0x5B2A86FF);
//   outline.m_size = 5.0f;
#include "engine/core/Color.h"
#include "engine/ui/Shadow.h"

namespace romp {

class UIOutline : public Shadow {
 public:
  float m_size = 3.0f;       // outline thickness, UI units
  bool glintEffect = false;  // recolour the glint corners of every glyph quad
  int glintVertex = 0;       // vertex position within each six-vertex quad the glint is centred on
  int glintWidth = 0;        // neighbouring positions on each side that the glint also covers
  Color glintColor{0.0f, 0.0f, 0.0f, 0.0f};  // colour of the glint vertices

  // Turns a stream of N vertices into 9 N: the eight outline copies in the order of their offsets, then
  // the unshifted vertices (with the glint) on top.
  void ModifyMesh(UiMesh& mesh) override;
  bool KeyMesh(MeshKey& key) const override;

  // Whether vertex position i of a quad (0..5) takes the glint for this centre and width.
  static bool IsGlintPosition(int i, int glintVertex, int glintWidth);
};

}  // namespace romp
