/*
 * Turns each root canvas's object tree into a flat list of draw items, which drawing and pointer
 * tests both use. Visit walks parents before children, carrying the screen matrix, rectangle and
 * clip down and applying grids on the way. DrawAll runs it for every canvas that ActiveCanvases
 * returns, back to front, and submits the meshes; RaycastAll lays the canvases out afresh and
 * reads the lists backwards. A shared registry holds the attached canvases, and a shared draw
 * record lets pointer tests skip work while nothing drawn has changed. The reused static lists
 * mean that these calls must not overlap.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Takes the axis-aligned box around the four transformed corners, so a rotated mask clips to its
// bounding box and not to its own slanted outline.
UiRect ScreenBounds(const glm::mat3& m, const UiRect& r) {
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const Vec2 c : {r.min, Vec2(r.Max().x, r.min.y), r.Max(), Vec2(r.min.x, r.Max().y)}) {
    const Vec2 p = RectTransform::Apply(m, c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect::FromMinMax(lo, hi);
}

// exact: the parent rectangle is the parent's own Rect(), so this object's rectangle will be its Rect()
// (not so under an object without a RectTransform, whose children measure against the screen).
void Visit(SceneObject& o, const glm::mat3& parentToScreen, const UiRect& parentRect, bool clipped,
           UiRect clip, bool root, bool exact, std::vector<Canvas::DrawItem>& out) {
  // An inactive object drops its whole subtree: nothing below it is drawn or hit, and no grid
  // below it places its children.
  if (!o.ActiveSelf()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  const GridLayout* grid = o.GetComponent<GridLayout>();
  // Must come before RectIn below, so that a height set here counts in this same pass.
  if (grid && grid->Enabled() && !root) grid->FitHeight(parentRect);
  glm::mat3 m = parentToScreen;
  UiRect rect = parentRect;
  if (root) {
    // The root ignores the matrix and rectangle passed in and relies on the RectTransform that
    // OnAttach adds when it is missing.
    m = rt->LocalToScreen();
    rect = rt->Rect();
  } else if (rt) {
    m = parentToScreen * rt->LocalToParentIn(parentRect);
    rect = rt->RectIn(parentRect);
  }
  exact = exact && (root || rt);
  o.ForEachComponent<Graphic>([&](Graphic& g) {
    if (g.Enabled()) out.push_back(Canvas::DrawItem{&g, m, clipped, clip, rect, exact});
  });
  // Runs before the loop over the children, which then reads the placements made here.
  if (grid && grid->Enabled()) grid->Apply(rect);
  // The object's own graphics are already listed with the outer clip, so a mask limits just its
  // descendants. Nested masks intersect, which means a child can narrow the clip but not widen it.
  if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
    const UiRect bounds = ScreenBounds(m, rect);
    clip = clipped ? UiRect::Intersect(clip, bounds) : bounds;
    clipped = true;
  }
  for (Transform* child : o.GetTransform().Children())
    Visit(child->Owner(), m, rect, clipped, clip, false, exact && rt, out);
}

// Square root of the area scale, so rotation and mirroring do not matter: a matrix scaling by 2
// and 8 gives 4.
float PixelsPerUnit(const glm::mat3& m) {
  return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
}

// What the pointer tests see of the drawn frames: the revision moves when a drawn frame's hash differs
// from the one drawn before it.
struct DrawnLayout {
  bool watched = false;  // only a pointer test reads it: without a mouse it is not worth hashing
  uint64_t hash = 0;
  uint64_t revision = 0;
  uint64_t draws = 0;
};
DrawnLayout gDrawn;

struct Hasher {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes of v, so use it for types without padding, whose stray bytes could make
  // equal values differ.
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
};

void HashItem(Hasher& h, const Canvas::DrawItem& item) {
  h.Add(item.graphic);
  h.Add(item.graphic->raycastTarget);
  h.Add(item.toScreen);
  h.Add(item.clipped);
  if (item.clipped) h.Add(item.clip);
  h.Add(item.rect);
}

}  // namespace

void Canvas::OnAttach() {
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
  // Appending keeps the registry in creation order; ActiveCanvases uses the index as its last
  // sorting key.
  Registry().push_back(this);
}

void Canvas::OnRemove() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Vec2 Canvas::ScreenSize() {
  const ScreenInfo s = CurrentPlatform() ? CurrentPlatform()->Screen() : ScreenInfo{};
  // At least 1 pixel each way, which keeps the logarithms and divisions of the scale finite.
  return Vec2(float(std::max(s.width, 1)), float(std::max(s.height, 1)));
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  reference = glm::max(reference, Vec2(1.0f));
  // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
  const float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
  // With reference 1920 x 1080, screen 3840 x 1080 and match 0.5 the logarithms are 1 and 0, the
  // blend is 0.5 and the scale is about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

float Canvas::ScaleFactor() const {
  const Vec2 screen = ScreenSize();
  float scale = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
  // Only where it really is tighter, so the reference's own shape keeps exactly the blend's scale.
  for (int axis = 0; axis < 2; ++axis) {
    if (minimumSize[axis] <= 0.0f) continue;
    const float fits = screen[axis] / minimumSize[axis];
    // With the default fields, a 1080 x 1920 screen blends to 1, but 1080 / 1280 is 0.84375, so
    // that becomes the scale and the canvas is 1280 units wide. The 0.999 keeps rounding error
    // from replacing a blend that already fits.
    if (fits < scale * 0.999f) scale = fits;
  }
  return scale;
}

Vec2 Canvas::Size() const {
  return ScreenSize() / ScaleFactor();
}

std::vector<Canvas::DrawItem> Canvas::CollectGraphics() const {
  std::vector<DrawItem> out;
  CollectGraphics(out);
  return out;
}

void Canvas::CollectGraphics(std::vector<DrawItem>& out) const {
  out.clear();
  Visit(Owner(), glm::mat3(1.0f), UiRect{}, false, UiRect{}, true, true, out);
}

void Canvas::Draw() const {
  DrawItems(CollectGraphics());
}

void Canvas::DrawItems(const std::vector<DrawItem>& items) {
  Renderer2D& batch = Renderer2D::Get();
  for (const DrawItem& item : items) {
    Graphic& g = *item.graphic;
    const float pixelsPerUnit = PixelsPerUnit(item.toScreen);
    // Mesh must be called before MeshBuilds is read below, since this call may rebuild the mesh
    // and the kept screen vertices are checked against that count.
    const UiMesh& mesh = item.rectExact ? g.Mesh(pixelsPerUnit, item.rect) : g.Mesh(pixelsPerUnit);
    if (mesh.vertices.empty()) continue;
    const Color32 tint = Color32::FromColor(g.StateTint());
    Graphic::ScreenMesh& screen = g.screen_;
    // Compared bit for bit: the placement of a kept mesh must come out exactly as a fresh one would.
    if (!screen.valid || screen.builds != g.MeshBuilds() || !(screen.tint == tint) ||
        std::memcmp(&screen.toScreen, &item.toScreen, sizeof item.toScreen) != 0) {
      const bool tinted = !(tint == Color32());
      std::vector<Vertex2D>& vertices = screen.vertices;
      vertices.clear();
      vertices.reserve(mesh.vertices.size());
      for (const UiVertex& v : mesh.vertices) {
        const Color32 c = tinted ? v.color * tint : v.color;
        vertices.push_back(Vertex2D{RectTransform::Apply(item.toScreen, v.position), v.uv, c.Packed()});
      }
      screen.valid = true;
      screen.builds = g.MeshBuilds();
      screen.tint = tint;
      screen.toScreen = item.toScreen;
    }
    const std::vector<Vertex2D>& vertices = screen.vertices;
    if (item.clipped) {
      // Rounds outwards so that partly covered edge pixels stay visible: 10.4 to 20.2 becomes x 10
      // and width 11.
      const Vec2 lo = glm::floor(item.clip.min), hi = glm::ceil(item.clip.Max());
      batch.SetClip(ClipRect{int(lo.x), int(lo.y), int(hi.x - lo.x), int(hi.y - lo.y)});
    } else {
      batch.ClearClip();
    }
    batch.Submit(mesh.texture, vertices);
  }
  // Leaves no clip behind for whatever is submitted to the batch next.
  batch.ClearClip();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  ActiveCanvases(out);
  return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
  out.clear();
  SceneManager* manager = SceneManager::Current();
  if (!manager) return;
  // Room for two scenes: ForEachLiveScene must not yield more. Their order here decides which
  // scene's canvases draw first at equal sortOrder.
  const Scene* live[2] = {nullptr, nullptr};
  size_t liveCount = 0;
  manager->ForEachLiveScene([&](const Scene& s) { live[liveCount++] = &s; });
  struct Entry {
    int order;
    size_t scene, created;
    Canvas* canvas;
  };
  // Every frame: the list keeps its storage.
  static std::vector<Entry> entries;
  entries.clear();
  const auto& all = Registry();
  for (size_t i = 0; i < all.size(); ++i) {
    Canvas* c = all[i];
    if (!c->IsAlive() || !c->Enabled() || !c->Owner().ActiveInHierarchy()) continue;
    const RectTransform* rt = c->Owner().GetComponent<RectTransform>();
    if (!rt || rt->ParentRect()) continue;  // a canvas inside another is an ordinary element of it
    const auto at = std::find(live, live + liveCount, &c->GetScene());
    if (at == live + liveCount) continue;
    entries.push_back(Entry{c->sortOrder, size_t(at - live), i, c});
  }
  // The registry index is unique, so no two entries tie and the order is the same every frame
  // although std::sort is not stable.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.scene != b.scene) return a.scene < b.scene;
    return a.created < b.created;
  });
  for (const Entry& e : entries) out.push_back(e.canvas);
}

void Canvas::DrawAll(bool submit) {
  // Laid out for nothing: no screen to draw on, no pointer test reading the layout, and no grid that
  // would place children on the way.
  if (!submit && !gDrawn.watched && GridLayout::Alive() == 0) {
    // Still counted, because EventSystem compares draw counts to learn whether a draw has happened
    // since its last test.
    ++gDrawn.draws;
    return;
  }
  Hasher h;
  // Every frame: the lists keep their storage.
  static std::vector<Canvas*> canvases;
  static std::vector<DrawItem> items;
  ActiveCanvases(canvases);
  for (Canvas* c : canvases) {
    c->CollectGraphics(items);
    if (gDrawn.watched) {
      // The canvas goes into the hash too, so the same items under another canvas count as a
      // change.
      h.Add(c);
      for (const DrawItem& item : items) HashItem(h, item);
    }
    if (submit) DrawItems(items);
  }
  ++gDrawn.draws;
  // The stored hash starts at 0 while even an empty pass hashes to the FNV start value, so the
  // first watched draw normally moves the revision.
  if (gDrawn.watched && h.h != gDrawn.hash) {
    gDrawn.hash = h.h;
    ++gDrawn.revision;
  }
}

uint64_t Canvas::DrawnLayoutRevision() {
  // Asking switches the hashing on for good. The revision can first move at the next DrawAll.
  gDrawn.watched = true;
  return gDrawn.revision;
}

uint64_t Canvas::DrawAllCount() {
  return gDrawn.draws;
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
      const Vec2 local = RectTransform::Apply(glm::inverse(it->toScreen), pixels);
      if (g->HitTest(local)) hits.push_back(UiRaycastHit{&g->Owner(), g});
    }
  }
  return hits;
}

}  // namespace romp
