// Rect layout: anchors, pivot, position and size resolved against the parent, at two screen sizes.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// One element and the rectangle it must resolve to. Its size is the anchor span times the parent
// size, plus the size delta. Its pivot lies between the two anchors, at the pivot's own fraction,
// moved by the position. For the top right inset the pivot is at (1920 - 40, 40), and a width of
// 300 puts the left edge at 1580.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  bool underPanel;     // under an 800 x 400 panel in the canvas centre, else right under the canvas
  Vec3 parentScale;    // the parent's transform scale (the panel's, when under it)
  UiRect at1920;       // expected screen rectangle on 1920 x 1080 (UI units equal pixels there)
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ScreenRectAtTwoScreenSizes) {
  const LayoutCase& c = GetParam();
  // The second screen has the same shape at two thirds of the size, so one expected rectangle
  // serves both once it is scaled.
  for (const auto& [width, height, scale] : {std::tuple{1920, 1080, 1.0f}, std::tuple{1280, 720, 2.0f / 3.0f}}) {
    test::TestWorld world;
    world.platform.SetScreen({width, height, 60, 1.0f});
    RectTransform* element = nullptr;
    world.Load("Layout", [&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      SceneObject* parent = &canvas.Owner();
      if (c.underPanel) {
        RectTransform& panel = UiBuilder::CreateElement(*parent, "Panel", Vec2(0.5f), Vec2(0.0f), Vec2(800, 400));
        parent = &panel.Owner();
      }
      // The cases right under the canvas pass a scale of 1, so in effect only the panel is scaled.
      // It scales about its centre: at 2, the 800 x 400 panel covers 160..1760 x 140..940.
      parent->GetTransform().localScale = c.parentScale;
      // The anchor, position and size given here are placeholders; the case's values replace them
      // below.
      element = &UiBuilder::CreateElement(*parent, "Element", Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
      element->anchorMin = c.anchorMin;
      element->anchorMax = c.anchorMax;
      element->pivot = c.pivot;
      element->anchoredPosition = c.position;
      element->sizeDelta = c.size;
    });
    const UiRect r = element->ScreenRect();
    // Position and size shrink alike: a left edge at 1580 is expected at about 1053.33 on the
    // smaller screen.
    const UiRect want{c.at1920.min * scale, c.at1920.size * scale};
    EXPECT_NEAR(r.min.x, want.min.x, 0.01f) << width;
    EXPECT_NEAR(r.min.y, want.min.y, 0.01f) << width;
    EXPECT_NEAR(r.size.x, want.size.x, 0.01f) << width;
    EXPECT_NEAR(r.size.y, want.size.y, 0.01f) << width;
  }
}

// The right half of the panel shows the pivot between unequal anchors: halfway from 0.5 to 1 is
// 0.75, which is 600 into the 800 wide panel and x = 1160 on screen. Half the width of 400 to the
// left gives 960.
INSTANTIATE_TEST_SUITE_P(
    Table, Layout,
    ::testing::Values(
        LayoutCase{"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, false, Vec3(1),
                   {{860, 490}, {200, 100}}},
        LayoutCase{"TopRightCornerInset", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {300, 80}, false, Vec3(1),
                   {{1580, 40}, {300, 80}}},
        LayoutCase{"PivotAtTopLeftFromCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, -20}, {100, 50}, false,
                   Vec3(1), {{970, 520}, {100, 50}}},
        // Stretched with offsets: size delta -(20+40, 30+50), position 20 - 0.5*60, 30 - 0.5*80.
        LayoutCase{"StretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-60, -80}, false, Vec3(1),
                   {{20, 30}, {1860, 1000}}},
        LayoutCase{"BottomStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 120}, false, Vec3(1),
                   {{50, 950}, {1820, 120}}},
        LayoutCase{"BottomLeftOfAPanel", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, true, Vec3(1),
                   {{570, 680}, {100, 50}}},
        LayoutCase{"RightHalfOfAPanel", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -40}, true, Vec3(1),
                   {{960, 360}, {400, 360}}},
        LayoutCase{"FillsAPanelScaledTwice", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true, Vec3(2, 2, 1),
                   {{160, 140}, {1600, 800}}},
        LayoutCase{"CornerOfAPanelSquashedFlat", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, true,
                   Vec3(0.5f, 1, 1), {{1110, 640}, {50, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// At a match of 0.5 the scale is the square root of the width ratio times the height ratio, not
// their average. For 3840 x 540 that is the root of 2 * 0.5, so 1, where an average would give
// 1.25.
TEST(Canvas, ScaleMatchesWidthAndHeightHalfAndHalf) {
  struct Case {
    Vec2 screen;
    float scale;
  };
  for (const Case& c : {Case{{1920, 1080}, 1.0f}, Case{{1280, 720}, 2.0f / 3.0f}, Case{{3840, 2160}, 2.0f},
                        // Twice as wide and half as tall cancel out, in both directions.
                        Case{{3840, 540}, 1.0f}, Case{{960, 2160}, 1.0f},
                        Case{{2560, 1080}, std::sqrt(2560.0f / 1920.0f)}}) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Vec2(1920, 1080), 0.5f), c.scale, 1e-4f) << c.screen.x;
  }
  // At the ends of the match range a single ratio decides: the width at 0, the height at 1.
  EXPECT_NEAR(Canvas::ScaleFactorFor(Vec2(2560, 1080), Vec2(1920, 1080), 0.0f), 2560.0f / 1920.0f, 1e-4f);
  EXPECT_NEAR(Canvas::ScaleFactorFor(Vec2(2560, 1080), Vec2(1920, 1080), 1.0f), 1.0f, 1e-4f);
}

TEST(RectTransform, ScreenPositionPutsThePivotOnThePixelUnderAMovedScaledParent) {
  test::TestWorld world;
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  RectTransform* tag = nullptr;
  world.Load("Tags", [&](Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    // An off-centre anchor, an offset and an uneven scale, so that leaving any of them out of the
    // conversion moves the tag visibly.
    RectTransform& holder = UiBuilder::CreateElement(canvas.Owner(), "Holder", Vec2(0.2f, 0.7f), Vec2(33, -12),
                                                     Vec2(300, 200));
    holder.GetTransform().localScale = Vec3(1.5f, 0.75f, 1.0f);
    // The tag hangs on the holder's top right corner, so setting its screen position has to undo
    // that anchor, the holder's scale and the canvas scale of two thirds.
    tag = &UiBuilder::CreateElement(holder.Owner(), "Tag", Vec2(1.0f, 0.0f), Vec2(0.0f), Vec2(160, 40));
    tag->pivot = Vec2(0.5f, 1.0f);
  });
  // The points include a fractional one and one on the top edge of the screen. There the tag lies
  // wholly above the screen, and it must not be pushed back in.
  for (const Vec2 p : {Vec2(640, 360), Vec2(12.5f, 700.25f), Vec2(1279, 0)}) {
    tag->SetScreenPosition(p);
    EXPECT_NEAR(tag->ScreenPosition().x, p.x, 1e-3f);
    EXPECT_NEAR(tag->ScreenPosition().y, p.y, 1e-3f);
    // The pivot is the middle of the bottom edge: the tag stands above the point.
    const UiRect r = tag->ScreenRect();
    // On screen the tag is 160 * 1.5 * 2/3 = 160 wide and 40 * 0.75 * 2/3 = 20 high, so for (640,
    // 360) it covers 560..720 x 340..360.
    EXPECT_NEAR(r.Max().y, p.y, 1e-3f);
    EXPECT_NEAR(r.Center().x, p.x, 1e-3f);
  }
}

}  // namespace
}  // namespace romp
