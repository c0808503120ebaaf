// Every page of the menu and its settings on a phone, held upright and on its side: each control lies whole on the screen
// and none covers another. The controls are the buttons and fields, the title and the counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

struct Control {
  std::string path;
  const SceneObject* object = nullptr;
  UiRect rect;
};

std::string PathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const Transform* p = o.GetTransform().Parent(); p; p = p->Parent()) path = p->Owner().name + "/" + path;
  return path;
}

bool IsAncestor(const SceneObject& a, const SceneObject& b) {
  for (const Transform* p = b.GetTransform().Parent(); p; p = p->Parent()) {
    if (&p->Owner() == &a) return true;
  }
  return false;
}

// Where a text's letters are: as wide and tall as they need, inside its rectangle, placed as aligned.
UiRect Inked(Text& text, UiRect box) {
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
void Collect(const SceneObject& root, std::vector<Control>& out) {
  if (!root.ActiveInHierarchy()) return;
  RectTransform* rect = root.GetComponent<RectTransform>();
  const bool counted = root.name == "Coins" || root.name == "Gems" || root.name == "Trophies" ||
                       root.name == "Crowns";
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

// What is wrong with the shown controls under the roots, one line each; empty when nothing is.
std::string Problems(const std::vector<const SceneObject*>& roots, Vec2 screen) {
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
  int width, height;  // pixels: a 390 x 844 point phone at two pixels a point, and on its side
};
const Screen kScreens[] = {{"portrait", 780, 1688}, {"landscape", 1688, 780}, {"desktop", 1280, 720}};

class MenuLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(MenuLayout, EveryPageShowsItsControlsWholeAndApart) {
  const Screen s = GetParam();
  test::MenuWorld w(test::Record(1000, 0));
  w.world.platform.SetScreen({s.width, s.height, 60, 2.0f});
  const Vec2 screen(float(s.width), float(s.height));
  Menu& m = w.menu();
  auto check = [&](const char* page, const Ref<SceneObject>& shown) {
    w.Settle();
    ASSERT_TRUE(w.Shown(shown)) << page;
    const SceneObject* wallet = m.wallet && m.wallet->ActiveInHierarchy() ? m.wallet.Get() : nullptr;
    EXPECT_EQ(Problems({shown.Get(), wallet}, screen), "") << page << " at " << s.name;
  };
  check("main page", m.mainPage);
  m.OpenProfile(true);
  check("profile pop-up", m.profilePopUp);
  m.OpenProfile(false);
  m.SkinPage();
  check("skin page", m.skinPage);
  m.StorePage();
  check("store page", m.storePage);
  m.Back();
  m.Back();
  w.Settle();
  ASSERT_TRUE(w.Shown(m.mainPage));
  w.Tap("MenuCanvas/MainPage/SettingsButton");
  check("settings", Ref<SceneObject>(w.Find("MenuCanvas/SettingsPage")));
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace romp
