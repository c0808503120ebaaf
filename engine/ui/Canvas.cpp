/*
 * Flattens each canvas's object tree into an ordered list of graphics with their screen matrices
 * and clips. Draw reads that list forwards and RaycastAll backwards, so the graphic drawn last is
 * the first one hit. ActiveCanvases chooses and sorts the canvases for both from a registry that
 * OnAttach and OnRemove maintain. Grid layout is applied during the walk itself, so a raycast lays
 * the tree out as well.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace romp {
namespace {

// Kept in attach order, which ActiveCanvases uses as its last sort key.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Gives the upright box around the four transformed corners, so a turned rectangle grows: a square
// of side 10 at 45 degrees becomes about 14.1 wide.
UiRect ScreenBounds(const glm::mat3& m, const UiRect& r) {
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const Vec2 c : {r.min, Vec2(r.Max().x, r.min.y), r.Max(), Vec2(r.min.x, r.Max().y)}) {
    const Vec2 p = RectTransform::Apply(m, c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect::FromMinMax(lo, hi);
}

// Walks depth first, and an inactive object hides its whole subtree. clipped and clip are passed
// by value, so a mask affects its descendants but not its siblings. An object without a
// RectTransform hands its parent's matrix and rectangle on to its children.
void Visit(SceneObject& o, const glm::mat3& parentToScreen, const UiRect& parentRect, bool clipped, UiRect clip,
           bool root, std::vector<Canvas::DrawItem>& out) {
  if (!o.ActiveSelf()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  const GridLayout* grid = o.GetComponent<GridLayout>();
  // Comes before the matrix and rectangle are read below, so that they reflect the fitted height.
  if (grid && grid->Enabled() && !root) grid->FitHeight(parentRect);
  glm::mat3 m = parentToScreen;
  UiRect rect = parentRect;
  if (root) {
    m = rt->LocalToScreen();
    rect = rt->Rect();
  } else if (rt) {
    m = parentToScreen * rt->LocalToParentIn(parentRect);
    rect = rt->RectIn(parentRect);
  }
  for (const auto& c : o.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->IsAlive() && g->Enabled()) out.push_back(Canvas::DrawItem{g, m, clipped, clip});
  }
  // Runs once this object's rectangle is known and before the children are visited, as their
  // placement is read in the recursion.
  if (grid && grid->Enabled()) grid->Apply(rect);
  // The object's own graphics are already listed, so its mask limits only what lies below it.
  // Nested masks narrow to their common area.
  if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
    const UiRect bounds = ScreenBounds(m, rect);
    clip = clipped ? UiRect::Intersect(clip, bounds) : bounds;
    clipped = true;
  }
  for (Transform* child : o.GetTransform().Children()) Visit(child->Owner(), m, rect, clipped, clip, false, out);
}

// The square root of the area scale, a single figure for uneven scaling: 2 across and 8 down give
// 4. abs keeps mirrored matrices valid.
float PixelsPerUnit(const glm::mat3& m) {
  return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
}

}  // namespace

void Canvas::OnAttach() {
  // Visit uses the root's RectTransform without a null check, so a canvas must have one.
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
  Registry().push_back(this);
}

void Canvas::OnRemove() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Vec2 Canvas::ScreenSize() {
  const ScreenInfo s = CurrentPlatform() ? CurrentPlatform()->Screen() : ScreenInfo{};
  // At least one pixel each way keeps the logarithms and divisions in the scale factor finite.
  return Vec2(float(std::max(s.width, 1)), float(std::max(s.height, 1)));
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  reference = glm::max(reference, Vec2(1.0f));
  // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
  const float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
  // For 3840 x 1080 against 1920 x 1080 the logarithms are 1 and 0; a match of 0.5 gives 2 to the
  // power 0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::Size() const {
  return ScreenSize() / ScaleFactor();
}

std::vector<Canvas::DrawItem> Canvas::CollectGraphics() const {
  std::vector<DrawItem> out;
  Visit(Owner(), glm::mat3(1.0f), UiRect{}, false, UiRect{}, true, out);
  return out;
}

void Canvas::Draw() const {
  Renderer2D& batch = Renderer2D::Get();
  std::vector<Vertex2D> vertices;
  for (const DrawItem& item : CollectGraphics()) {
    const UiMesh mesh = item.graphic->BuildMesh(PixelsPerUnit(item.toScreen));
    if (mesh.vertices.empty()) continue;
    const Color32 tint = Color32::FromColor(item.graphic->StateTint());
    const bool tinted = !(tint == Color32());
    vertices.clear();
    vertices.reserve(mesh.vertices.size());
    for (const UiVertex& v : mesh.vertices) {
      const Color32 c = tinted ? v.color * tint : v.color;
      vertices.push_back(Vertex2D{RectTransform::Apply(item.toScreen, v.position), v.uv, c.Packed()});
    }
    if (item.clipped) {
      // Rounds outwards so partly covered pixels are kept: 10.4 to 20.2 becomes 10 to 21, a width
      // of 11.
      const Vec2 lo = glm::floor(item.clip.min), hi = glm::ceil(item.clip.Max());
      batch.SetClip(ClipRect{int(lo.x), int(lo.y), int(hi.x - lo.x), int(hi.y - lo.y)});
    } else {
      batch.ClearClip();
    }
    batch.Submit(mesh.texture, vertices);
  }
  // The clip stays set in the shared renderer, so it is cleared to keep it off whatever is drawn
  // next.
  batch.ClearClip();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  SceneManager* manager = SceneManager::Current();
  if (!manager) return out;
  const std::vector<Scene*> live = manager->LiveScenes();
  struct Entry {
    int order;
    size_t scene, created;
    Canvas* canvas;
  };
  std::vector<Entry> entries;
  const auto& all = Registry();
  for (size_t i = 0; i < all.size(); ++i) {
    Canvas* c = all[i];
    if (!c->IsAlive() || !c->Enabled() || !c->Owner().ActiveInHierarchy()) continue;
    const RectTransform* rt = c->Owner().GetComponent<RectTransform>();
    if (!rt || rt->ParentRect()) continue;  // a canvas inside another is an ordinary element of it
    // Canvases of scenes that are not live are left out; for the others, the scene's place in the
    // list is the second sort key.
    const auto at = std::find(live.begin(), live.end(), &c->GetScene());
    if (at == live.end()) continue;
    entries.push_back(Entry{c->sortOrder, size_t(at - live.begin()), i, c});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.scene != b.scene) return a.scene < b.scene;
    // std::sort does not keep the order of equal entries, so this unique index settles ties the
    // same way every frame.
    return a.created < b.created;
  });
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

void Canvas::DrawAll() {
  for (Canvas* c : ActiveCanvases()) c->Draw();
}

std::vector<UiRaycastHit> Canvas::RaycastAll(Vec2 pixels) {
  std::vector<UiRaycastHit> hits;
  const std::vector<Canvas*> canvases = ActiveCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const std::vector<DrawItem> items = (*c)->CollectGraphics();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      Graphic* g = it->graphic;
      if (!g->raycastTarget) continue;
      if (it->clipped && !it->clip.Contains(pixels)) continue;
      // A graphic scaled to nothing has no inverse matrix, so it cannot be hit.
      if (std::abs(glm::determinant(it->toScreen)) < 1e-12f) continue;
      // Testing in the graphic's own space lets HitTest ignore any rotation or scale on screen.
      const Vec2 local = RectTransform::Apply(glm::inverse(it->toScreen), pixels);
      if (g->HitTest(local)) hits.push_back(UiRaycastHit{&g->Owner(), g});
    }
  }
  return hits;
}

}  // namespace romp
