#pragma once
// The root of a screen-space UI: its subtree is laid out in UI units at a reference resolution and
// scaled to the real screen, then drawn over the 3D view through Renderer2D. Objects are drawn after
// their parents and in sibling order, so a later sibling covers an earlier one; the graphics of one
// object draw in component order. Pages are shown and hidden by switching their objects on and off.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiRect.h"

namespace romp {

class Graphic;

class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{1920.0f, 1080.0f};  // the screen size the layout is designed for, UI units
  float matchWidthOrHeight = 0.5f;  // 0 scales with the width, 1 with the height, between blends (log scale)
  // The fewest UI units the screen holds each way: a screen narrower (a phone held upright) or flatter
  // (a phone on its side) than the blend allows for scales down further, so that a layout made for the
  // reference still fits. 0: no minimum that way.
  Vec2 minimumSize{1280.0f, 1080.0f};
  int sortOrder = 0;                // canvases with higher orders draw later, in front

  // Screen pixels per UI unit on the current screen.
  float ScaleFactor() const;
  // The canvas in UI units: the screen size divided by the scale factor.
  Vec2 Size() const;
  // The running platform's screen in pixels (1920 x 1080 when there is none).
  static Vec2 ScreenSize();
  // Pixels per UI unit for a screen and a reference resolution, matching width and height by match.
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);

  // One graphic as this frame draws it.
  struct DrawItem {
    Graphic* graphic = nullptr;
    glm::mat3 toScreen{1.0f};  // the graphic's own space to screen pixels
    bool clipped = false;      // limited to clip by a RectMask above it
    UiRect clip;               // screen pixels
    UiRect rect;               // the graphic's rectangle in its own space
    bool rectExact =
        true;  // rect is the graphic's Rect().Rect() (not under an object without a RectTransform)
  };
  // The shown graphics of this canvas in draw order, with the layout groups applied.
  std::vector<DrawItem> CollectGraphics() const;
  // The same into out (cleared first), keeping its storage.
  void CollectGraphics(std::vector<DrawItem>& out) const;
  // Submits this canvas's graphics to Renderer2D.
  void Draw() const;

  // The shown root canvases of the live scenes, in draw order: by sortOrder, then the persistent
  // scene before the active one, then creation order.
  static std::vector<Canvas*> ActiveCanvases();
  // The same into out (cleared first), keeping its storage.
  static void ActiveCanvases(std::vector<Canvas*>& out);
  // Draws every active canvas (the UI's draw hook). Without submit it lays them out (grids place
  // their cells, the pointer tests see the layout) and builds and submits no vertices.
  static void DrawAll(bool submit = true);
  // Moves each time DrawAll draws a layout for the pointer tests (graphics, their placement, clips,
  // rectangles and raycast flags) that differs from the one it drew before; DrawAll keeps count from
  // the first time this is asked.
  static uint64_t DrawnLayoutRevision();
  // How many times DrawAll has run.
  static uint64_t DrawAllCount();
  // Every shown raycast-target graphic whose rectangle holds the screen point, front to back.
  static std::vector<UiRaycastHit> RaycastAll(Vec2 pixels);

 protected:
  void OnAttach() override;
  void OnRemove() override;

 private:
  static void DrawItems(const std::vector<DrawItem>& items);
};

}  // namespace romp
