// Drawing: children after parents in sibling order, hidden objects and switched-off graphics left
// out, canvases in sort order, sprites and nine-slices.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PixelTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiBuilder.h"
#include "support/SpriteInk.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Dividing by 255 makes the red byte come back as i, so values from 0 to 255 can serve as labels.
Color Shade(int i) {
  return Color(float(i) / 255.0f, 0.0f, 0.0f, 1.0f);
}

// The red channel of each drawn quad, in drawing order: the test's images are told apart by it.
std::vector<int> DrawnShades() {
  // Drops vertices left by an earlier draw, so a test can call this repeatedly and see just the
  // latest one.
  Renderer2D::Get().Clear();
  Canvas::DrawAll();
  std::vector<int> out;
  const auto& v = Renderer2D::Get().Vertices();
  // A plain image is one quad of two triangles, six vertices, so the first vertex of each group
  // stands for the image. Red sits in the lowest byte of the packed colour. Sliced images would
  // appear once per cell.
  for (size_t i = 0; i + 5 < v.size(); i += 6) out.push_back(int(v[i].color & 0xFF));
  return out;
}

// Builds a canvas holding A and B, with A1 and A2 under A. Their shades 1 to 4 follow the expected
// drawing order, so a changed order is easy to read from the list.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load("Drawing", [&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      // The images share one size and placement and have no sprite, which leaves the shade as the
      // way to tell them apart.
      const auto image = [](SceneObject& parent, const char* name, int shade) -> Image& {
        return UiBuilder::CreateImage(parent, name, nullptr, Shade(shade), Vec2(0.5f), Vec2(0.0f),
                                      Vec2(50.0f));
      };
      a = &image(canvas.Owner(), "A", 1);
      a1 = &image(a->Owner(), "A1", 2);
      a2 = &image(a->Owner(), "A2", 3);
      b = &image(canvas.Owner(), "B", 4);
    });
  }
  test::TestWorld world;
  // The scene owns these images, so the pointers are usable only while the world keeps that scene
  // loaded.
  Image *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr;
};

TEST_F(Drawing, ParentsFirstThenChildrenInSiblingOrder) {
  EXPECT_EQ(DrawnShades(), (std::vector<int>{1, 2, 3, 4}));
  a2->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(DrawnShades(), (std::vector<int>{1, 3, 2, 4}));
  // Moving B to the front of its siblings puts it ahead of A's whole subtree, not just ahead of A.
  b->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(DrawnShades(), (std::vector<int>{4, 1, 3, 2}));
}

TEST_F(Drawing, HiddenObjectsAndSwitchedOffGraphicsAreNotDrawn) {
  a1->Owner().SetActive(false);
  EXPECT_EQ(DrawnShades(), (std::vector<int>{1, 3, 4}));
  a->SetEnabled(false);  // the graphic only: its children still show
  EXPECT_EQ(DrawnShades(), (std::vector<int>{3, 4}));
  a->Owner().SetActive(false);  // the whole page
  EXPECT_EQ(DrawnShades(), (std::vector<int>{4}));
  // Switching off the canvas object also hides B, the only image still showing.
  world.Active().Find("Canvas")->SetActive(false);
  EXPECT_TRUE(DrawnShades().empty());
}

TEST_F(Drawing, HigherSortOrdersDrawInFront) {
  Canvas& overlay = UiBuilder::CreateCanvas(world.Active(), "Overlay", 5);
  UiBuilder::CreateImage(overlay.Owner(), "Top", nullptr, Shade(9), Vec2(0.5f), Vec2(0.0f), Vec2(50.0f));
  // Created last but drawn first: -1 sorts below the fixture's canvas, so creation order can't
  // account for the result.
  Canvas& under = UiBuilder::CreateCanvas(world.Active(), "Under", -1);
  UiBuilder::CreateImage(under.Owner(), "Bottom", nullptr, Shade(8), Vec2(0.5f), Vec2(0.0f), Vec2(50.0f));
  EXPECT_EQ(DrawnShades(), (std::vector<int>{8, 1, 2, 3, 4, 9}));
}

TEST_F(Drawing, SlicedPanelsKeepTheirCornersAndPlainImagesAreOneQuad) {
  const auto panel = Sprites::Get().Panel();
  ASSERT_TRUE(panel && panel->HasBorder());
  b->sprite = panel;
  b->type = Image::Type::Sliced;
  b->Rect().sizeDelta = Vec2(400, 300);
  const UiMesh sliced = b->BuildMesh();
  // Two cuts each way give a grid of nine cells with six vertices each, 54 in all.
  ASSERT_EQ(sliced.vertices.size(), 9u * 6u);
  // The top-left cell is the sprite's border in size and in texture.
  const float border = panel->border.x / panel->pixelsPerUnit;
  EXPECT_NEAR(sliced.vertices[1].position.x - sliced.vertices[0].position.x, border, 1e-3f);
  EXPECT_NEAR(sliced.vertices[0].uv.x, panel->UvMin().x, 1e-6f);
  // Smaller than its borders, the corners shrink together and meet.
  b->Rect().sizeDelta = Vec2(40, 300);
  const UiMesh squeezed = b->BuildMesh();
  // A width of 40 can't hold both borders at full size, so left and right get 20 each.
  EXPECT_NEAR(squeezed.vertices[1].position.x - squeezed.vertices[0].position.x, 20.0f, 1e-3f);
  b->fillCenter = false;
  b->Rect().sizeDelta = Vec2(400, 300);
  // Without the centre, eight cells remain and give 48 vertices.
  EXPECT_EQ(b->BuildMesh().vertices.size(), 8u * 6u);
  b->type = Image::Type::Simple;
  EXPECT_EQ(b->BuildMesh().vertices.size(), 6u);
  b->type = Image::Type::Filled;
  b->fillAmount = 0.25f;
  const UiMesh bar = b->BuildMesh();
  // A quarter of the 400 width is 100: filling shortens the quad.
  EXPECT_NEAR(bar.vertices[1].position.x - bar.vertices[0].position.x, 100.0f, 1e-3f);
}

TEST_F(Drawing, ARenderTargetMakesASpriteOfItsWholePicture) {
  Renderer& r = Renderer::Current();
  const RenderTargetHandle target = r.CreateRenderTarget(192, 128);
  const auto icon = Sprite::FromRenderTarget(target, "skin");
  EXPECT_EQ(icon->Texture(), r.TargetTexture(target));
  EXPECT_EQ(icon->Size(), Vec2(192, 128));
  // The corners 0 and 1 span the full texture, so the sprite isn't a region of a shared sheet.
  EXPECT_EQ(icon->UvMin(), Vec2(0.0f));
  EXPECT_EQ(icon->UvMax(), Vec2(1.0f));
  b->sprite = icon;
  Renderer2D::Get().Clear();
  Canvas::DrawAll();
  // Counting by texture proves that the canvas drew the target's picture, as one quad of two
  // triangles.
  EXPECT_EQ(Renderer2D::Get().TriangleCount(r.TargetTexture(target)), 2u);
  // Destroyed last, because the draw and the count above still refer to its texture.
  r.DestroyRenderTarget(target);
}

TEST(Sprites, CodeDrawnPicturesHaveInkAndSeeThroughCorners) {
  const Sprites& set = Sprites::Get();
  ASSERT_TRUE(set.Texture());
  for (const std::string& name : set.Names()) {
    const test::SpriteInk ink = test::ReadInk(*set.Texture(), *set.Find(name));
    // These three are exempt from being at least a tenth opaque, but the two checks that follow
    // still apply to them.
    if (name != "panel-shadow" && name != "joystick-pad" && name != "sparkle") {
      EXPECT_GT(ink.opaque, ink.area / 10) << name;
    }
    EXPECT_GT(ink.opaque + ink.clear, 0) << name;
    EXPECT_EQ(ink.cornerAlpha, 0) << name << ": the top-left pixel is outside every shape";
  }
  EXPECT_FALSE(set.Find("no-such-sprite"));
}

TEST(Sprites, ASetPacksItsPicturesInOneTextureByName) {
  SpritePainter dot(8, 8), bar(20, 4);
  dot.Fill(SpritePainter::Circle(Vec2(4.0f), 3.0f), Color::White);
  bar.Fill(SpritePainter::RoundedBox(Vec2(10.0f, 2.0f), Vec2(9.0f, 1.5f), 1.0f), Color::Red);
  // The dot is given first, yet Names must list bar first, so the names come out sorted and not in
  // the order supplied. Only bar is given a border.
  const Sprites set({{"dot", dot}, {"bar", bar, Vec4(2.0f)}});
  EXPECT_EQ(set.Names(), (std::vector<std::string>{"bar", "dot"}));
  ASSERT_TRUE(set.Find("dot"));
  ASSERT_TRUE(set.Find("bar"));
  // Sharing the set's texture means sprites of one set can be drawn without switching textures.
  EXPECT_EQ(set.Find("dot")->pixels, set.Texture());
  EXPECT_EQ(set.Find("bar")->pixels, set.Texture());
  EXPECT_EQ(set.Find("bar")->Size(), Vec2(20, 4));
  EXPECT_EQ(set.Find("bar")->border, Vec4(2.0f));
  EXPECT_FALSE(set.Find("panel")) << "a set holds only its own pictures";
}

// A run with nothing to draw the UI still lays it out every frame (grids place their cells, taps find
// them), but submits no vertices.
TEST(CanvasLayOut, WithoutDrawingTheGridIsPlacedAsADrawWouldPlaceItAndNothingIsSubmitted) {
  test::TestWorld world;
  std::vector<RectTransform*> cells;
  world.Load("Grid", [&](Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    RectTransform& content = UiBuilder::CreateElement(canvas.Owner(), "Content", Vec2(0.5f), Vec2(0.0f),
                                                      Vec2(600, 400));
    GridLayout& grid = content.Owner().AddComponent<GridLayout>();
    grid.cellSize = Vec2(180, 120);
    grid.columns = 3;
    // Five cells in three columns leave the second row partly filled, which covers wrapping as
    // well as a short last row.
    for (int i = 0; i < 5; ++i) {
      // The cells start out with the same placement and a size of 1, so different centres
      // afterwards can only come from the grid.
      Image& cell = UiBuilder::CreateImage(content.Owner(), "Cell" + std::to_string(i), nullptr, Shade(i + 1),
                                           Vec2(0.0f), Vec2(0.0f), Vec2(1.0f));
      cells.push_back(cell.Owner().GetComponent<RectTransform>());
    }
  });
  const auto centres = [&] {
    std::vector<Vec2> out;
    for (RectTransform* c : cells) out.push_back(c->ScreenCenter());
    return out;
  };
  const std::vector<Vec2> before = centres();
  Renderer2D::Get().Clear();
  // False asks for layout without drawing. The positions are recorded before the real draw, which
  // could otherwise do the placing itself and hide a missing layout.
  Canvas::DrawAll(false);
  EXPECT_TRUE(Renderer2D::Get().Vertices().empty());
  const std::vector<Vec2> laidOut = centres();
  EXPECT_NE(laidOut, before) << "the grid placed its cells";
  Canvas::DrawAll();
  // The comparison is exact: drawing after a layout pass must not shift the cells at all.
  EXPECT_EQ(centres(), laidOut);
  // Five cells of six vertices make 30, so the grid and its content element add nothing of their
  // own.
  EXPECT_EQ(Renderer2D::Get().Vertices().size(), cells.size() * 6);
}

}  // namespace
}  // namespace romp
