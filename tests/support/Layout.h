#pragma once
// Reads the rectangles of a UI's shown controls (buttons, input fields, titles where their letters are,
// the counts' pills, the round's stick, jump and pause controls and its panels) and says what is wrong with them on a screen: a control not whole on it, or one
// covering another. What a scrolled window clips is whole by scrolling: only the window counts.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace romp::test {

namespace layout_detail {

struct Control {
  std::string path;
  const SceneObject* object = nullptr;
  UiRect rect;
};

inline std::string PathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const Transform* p = o.GetTransform().Parent(); p; p = p->Parent()) path = p->Owner().name + "/" + path;
  return path;
}

inline bool IsAncestor(const SceneObject& a, const SceneObject& b) {
  for (const Transform* p = b.GetTransform().Parent(); p; p = p->Parent()) {
    if (&p->Owner() == &a) return true;
  }
  return false;
}

// Where a text's letters are: as wide and tall as they need, inside its rectangle, placed as aligned.
inline UiRect Inked(Text& text, UiRect box) {
  const Vec2 size = text.Rect().Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return box;
  const float scale = box.Width() / size.x;
  const Vec2 ink(std::min(text.PreferredWidth() * scale, box.Width()),
                 std::min(text.PreferredHeight() * scale, box.Height()));
  const int column = int(text.alignment) % 3, row = int(text.alignment) / 3;
  const Vec2 spare = box.size - ink;
  return UiRect{box.min + Vec2(spare.x * 0.5f * float(column), spare.y * 0.5f * float(row)), ink};
}

// The shown controls under root: buttons, input fields, titles (where their letters are) and the counts'
// pills. What a scrolled window clips is whole by scrolling: only the window itself counts.
inline void Collect(const SceneObject& root, std::vector<Control>& out) {
  if (!root.ActiveInHierarchy()) return;
  RectTransform* rect = root.GetComponent<RectTransform>();
  // The counts' pills, and the round's own controls and panels.
  static const char* const kNamed[] = {"Coins", "Gems", "Trophies", "Crowns", "Qualified", "Counter",
                                       "Joystick", "JumpButton", "PauseButton"};
  const bool counted = std::any_of(std::begin(kNamed), std::end(kNamed), [&](const char* n) { return root.name == n; });
  Text* title = root.name == "Title" ? root.GetComponent<Text>() : nullptr;
  if (rect && (root.GetComponent<Button>() || root.GetComponent<InputField>() || counted || title)) {
    out.push_back({PathOf(root), &root, title ? Inked(*title, rect->ScreenRect()) : rect->ScreenRect()});
  }
  if (rect && root.GetComponent<RectMask>()) {
    out.push_back({PathOf(root), &root, rect->ScreenRect()});
    return;
  }
  for (const Transform* child : root.GetTransform().Children()) Collect(child->Owner(), out);
}

}  // namespace layout_detail

// What is wrong with the shown controls under the roots, one line each; empty when nothing is.
inline std::string Problems(const std::vector<const SceneObject*>& roots, Vec2 screen) {
  using namespace layout_detail;
  std::vector<Control> controls;
  for (const SceneObject* r : roots) {
    if (r) Collect(*r, controls);
  }
  std::string problems;
  if (controls.empty()) return "no controls shown\n";
  constexpr float kSlack = 1.0f;  // pixels: rounding at the edges
  for (const Control& c : controls) {
    if (c.rect.min.x < -kSlack || c.rect.min.y < -kSlack || c.rect.Max().x > screen.x + kSlack ||
        c.rect.Max().y > screen.y + kSlack) {
      problems += c.path + " is not whole on the screen\n";
    }
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const Control &a = controls[i], &b = controls[j];
      if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
      const UiRect overlap = UiRect::Intersect(a.rect, b.rect);
      if (overlap.Width() > kSlack && overlap.Height() > kSlack) problems += a.path + " covers " + b.path + "\n";
    }
  }
  return problems;
}


struct Screen {
  const char* name;
  int width, height;  // pixels: a 390 x 844 point phone at two pixels a point, on its side, a desktop
};
inline const Screen kPhoneScreens[] = {{"portrait", 780, 1688}, {"landscape", 1688, 780}, {"desktop", 1280, 720}};

}  // namespace romp::test
