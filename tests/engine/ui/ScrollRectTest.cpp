// A scrolled grid of buttons: drags on the buttons scroll instead of clicking, taps still click,
// the content stays over the window, and what is scrolled out is neither drawn nor hit.
#include <gtest/gtest.h>

#include "engine/render/Renderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRaycast.h"
#include "UiTestWorld.h"

namespace romp {
namespace {

// A 600 x 400 window at 660..1260 x 340..740 over a grid of ten 180 x 120 tiles, three a row,
// 20 apart: four rows, 540 high, so the content can move 140 up.
class Scrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Load([&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      Image& window = UiBuilder::CreateImage(canvas.Owner(), "Window", nullptr, Color::White, Vec2(0.5f), Vec2(0.0f),
                                             Vec2(600, 400));
      window.Owner().AddComponent<RectMask>();
      scroll = &window.Owner().AddComponent<ScrollRect>();
      RectTransform& content = UiBuilder::CreateElement(window.Owner(), "Content", Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
      content.anchorMax = Vec2(1.0f, 0.0f);
      content.pivot = Vec2(0.5f, 0.0f);
      GridLayout& grid = content.Owner().AddComponent<GridLayout>();
      grid.cellSize = Vec2(180, 120);
      grid.spacing = Vec2(20, 20);
      grid.columns = 3;
      grid.fitHeight = true;
      scroll->content = &content;
      for (int i = 0; i < 10; ++i) {
        Button& b = UiBuilder::CreateButton(content.Owner(), "Tile" + std::to_string(i), std::to_string(i),
                                            Color::Blue, Vec2(0.0f), Vec2(0.0f), Vec2(1.0f));
        b.onClick.AddListener([this, i] { clicked.push_back(i); });
      }
    });
    ui.Frame();  // lays the grid out
  }
  float Offset() const { return -scroll->content->anchoredPosition.y; }

  std::vector<int> clicked;
  test::UiWorld ui;
  ScrollRect* scroll = nullptr;
  const Vec2 firstTile{750, 400};
};

TEST_F(Scrolling, ATapOnATileClicksIt) {
  ui.Click(firstTile);
  EXPECT_EQ(clicked, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(Offset(), 0.0f);
  // A wobble under the drag threshold is still a tap.
  ui.MouseDown(firstTile);
  ui.MouseMove(firstTile + Vec2(3, -4));
  ui.MouseUp(firstTile + Vec2(3, -4));
  EXPECT_EQ(clicked, (std::vector<int>{0, 0}));
}

TEST_F(Scrolling, ADragThatStartsOnATileScrollsAndDoesNotClick) {
  ui.MouseDown(firstTile);
  ui.MouseMove(firstTile - Vec2(0, 30));
  EXPECT_FLOAT_EQ(Offset(), 30.0f);  // from the press, not from where the drag was handed over
  EXPECT_TRUE(scroll->IsDragging());
  ui.MouseMove(firstTile - Vec2(40, 100));
  EXPECT_FLOAT_EQ(Offset(), 100.0f);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, 0.0f);  // up and down only
  ui.MouseMove(firstTile - Vec2(0, 300));
  EXPECT_FLOAT_EQ(Offset(), 140.0f);  // the bottom row reaches the window's bottom and stops
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
  ui.MouseUp(firstTile - Vec2(0, 300));
  EXPECT_TRUE(clicked.empty());
  // Pulling down past the top stops at the top.
  ui.MouseDown(Vec2(1100, 600));
  ui.MouseMove(Vec2(1100, 1000));
  ui.MouseUp(Vec2(1100, 1000));
  EXPECT_FLOAT_EQ(Offset(), 0.0f);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(Scrolling, WhatIsScrolledOutIsNeitherHitNorDrawnOutsideTheWindow) {
  const Vec2 lastRow{750, 780};  // tile 9, below the window
  EXPECT_TRUE(RaycastUi(lastRow).empty());
  Renderer2D::Get().Clear();
  Canvas::DrawAll();
  for (const Batch2D& b : Renderer2D::Get().Batches()) {
    if (!b.clipped) continue;
    EXPECT_EQ(b.clip, (ClipRect{660, 340, 600, 400}));
  }
  scroll->SetNormalizedPosition(Vec2(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(Offset(), 140.0f);
  ui.Click(lastRow - Vec2(0, 140));
  EXPECT_EQ(clicked, (std::vector<int>{9}));
}

TEST_F(Scrolling, TheWheelScrollsWhileTheMouseIsOverTheWindow) {
  ui.Frame([&](Input& in) {
    in.InjectMouseMove(Vec2(100, 100));
    in.InjectMouseWheel(Vec2(0, -1));
  });
  EXPECT_FLOAT_EQ(Offset(), 0.0f);
  ui.Frame([&](Input& in) {
    in.InjectMouseMove(firstTile);
    in.InjectMouseWheel(Vec2(0, -1));
  });
  EXPECT_FLOAT_EQ(Offset(), 90.0f);
  ui.Frame([&](Input& in) { in.InjectMouseWheel(Vec2(0, -1)); });
  EXPECT_FLOAT_EQ(Offset(), 140.0f);
  ui.Frame([&](Input& in) { in.InjectMouseWheel(Vec2(0, 3)); });
  EXPECT_FLOAT_EQ(Offset(), 0.0f);
}

}  // namespace
}  // namespace romp
