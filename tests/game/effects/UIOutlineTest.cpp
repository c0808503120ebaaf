// The eight-way outline with highlighted glyph corners, on a text and an image of a tiny canvas.
#include "game/effects/UIOutline.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Holds one text and one image, both owned by the scene, with pointers kept for the tests. The
// text is white at half alpha, which lets a test see whether the outline's alpha follows it.
class UIOutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load("Outline", [&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      text = &UiBuilder::CreateText(canvas.Owner(), "Title", "Go", 40.0f, Color(1.0f, 1.0f, 1.0f, 0.5f),
                                    Vec2(0.0f), Vec2(0.0f), Vec2(300.0f, 80.0f));
      image = &UiBuilder::CreateImage(canvas.Owner(), "Plain", nullptr, Color::White, Vec2(0.0f), Vec2(0.0f),
                                      Vec2(100.0f, 40.0f));
    });
    world.Step();
  }
  UIOutline& Outline(Graphic& g) { return g.Owner().AddComponent<UIOutline>(); }

  test::TestWorld world;
  Text* text = nullptr;
  Image* image = nullptr;
};

TEST_F(UIOutlineTest, EightShiftedCopiesInOffsetOrderLieUnderTheUnchangedMesh) {
  // Built before the outline is added, as the reference for the shifted copies.
  const UiMesh plain = text->BuildMesh();
  const size_t n = plain.vertices.size();
  ASSERT_EQ(n, 12u);  // two glyphs
  UIOutline& o = Outline(*text);
  o.m_size = 4.0f;
  o.effectColor = Color(0.2f, 0.0f, 0.6f, 1.0f);
  const UiMesh out = text->BuildMesh();
  // Nine blocks of 12 vertices make 108: the eight copies come first, at 0 to 95, and the original
  // fills 96 to 107. Being last, it is drawn over them.
  ASSERT_EQ(out.vertices.size(), 9 * n);
  const float s = 4.0f;
  // Diagonal copies move by the size on both axes, straight ones by one and a half times the size
  // on one axis. With a size of 4 that is (4, 4) and (0, 6).
  const Vec2 offsets[8] = {{s, s},        {s, -s},       {-s, s},        {-s, -s},
                           {0, 1.5f * s}, {1.5f * s, 0}, {-1.5f * s, 0}, {0, -1.5f * s}};
  const Color32 c = Color32::FromColor(o.effectColor);
  for (size_t block = 0; block < 8; ++block) {
    for (size_t j = 0; j < n; ++j) {
      const UiVertex& v = out.vertices[block * n + j];
      EXPECT_FLOAT_EQ(v.position.x, plain.vertices[j].position.x + offsets[block].x) << block << "/" << j;
      EXPECT_FLOAT_EQ(v.position.y, plain.vertices[j].position.y + offsets[block].y) << block << "/" << j;
      EXPECT_EQ(v.uv, plain.vertices[j].uv);
      // The colour's alpha follows the text's own: 255 * 128 / 255 in whole numbers.
      EXPECT_EQ(v.color,
                Color32(c.r, c.g, c.b, static_cast<uint8_t>(255u * plain.vertices[j].color.a / 255u)));
    }
  }
  for (size_t j = 0; j < n; ++j) {
    EXPECT_EQ(out.vertices[8 * n + j].position, plain.vertices[j].position);
    EXPECT_EQ(out.vertices[8 * n + j].color, plain.vertices[j].color);
  }
}

TEST_F(UIOutlineTest, ASizeOfNothingPutsEveryCopyRightUnderTheText) {
  UIOutline& o = Outline(*image);
  o.m_size = 0.0f;
  o.useGraphicAlpha = false;
  o.effectColor = Color(0.0f, 0.0f, 0.0f, 0.25f);
  const UiMesh plain = image->BuildMesh();
  // The image is a single quad of 6 vertices, so nine blocks make 54.
  ASSERT_EQ(plain.vertices.size(), 54u);
  for (size_t i = 0; i < 48; ++i) {
    // Each copy's vertex is paired with the same corner of the original, which starts at 48:
    // vertex 13 is corner 1 and is compared with 49.
    EXPECT_EQ(plain.vertices[i].position, plain.vertices[48 + i % 6].position);
    EXPECT_EQ(plain.vertices[i].color.a, 64);  // 0.25 * 255 rounded half to even; no alpha follows
  }
}

TEST_F(UIOutlineTest, TheGlintLightsTheSameCornersOfEveryQuad) {
  struct Case {
    int vertex, width;
    std::set<int> lit;
  };
  // The expected corners run from vertex - width to vertex + width, taken modulo the 6 vertices of
  // a quad. The remainder of a negative number stays negative in C++ and is clamped to 0, so -8
  // gives -2 and then 0.
  const std::vector<Case> cases = {
      {0, 0, {0}},
      {0, 1, {0, 1}},     // k = -1 gives -1, which the clamp makes 0
      {5, 1, {4, 5, 0}},  // 6 wraps round to 0
      {2, 2, {0, 1, 2, 3, 4}},
      {3, -1, {}},   // a negative width covers nothing
      {-8, 0, {0}},  // far negative still lands on the first vertex
  };
  const Color glint(1.0f, 0.9f, 0.3f, 1.0f);
  UIOutline& o = Outline(*text);
  o.glintEffect = true;
  o.glintColor = glint;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertex " << c.vertex << " width " << c.width);
    o.glintVertex = c.vertex;
    o.glintWidth = c.width;
    const UiMesh out = text->BuildMesh();
    const size_t n = out.vertices.size() / 9;
    for (size_t i = 0; i < n; ++i) {
      const bool lit = c.lit.count(int(i % 6)) > 0;
      // The glint differs from the text's own colour, so an equal colour means the corner was lit.
      // The original block is examined here, which shows that the glint reaches the text and not
      // just its outline.
      EXPECT_EQ(out.vertices[8 * n + i].color == Color32::FromColor(glint), lit) << i;
      // The static rule must agree with what the mesh shows, corner by corner.
      EXPECT_EQ(UIOutline::IsGlintPosition(int(i % 6), c.vertex, c.width), lit) << i;
    }
  }
  // A glint with alpha 0 makes the outline see-through at its corners.
  o.glintVertex = 0;
  o.glintWidth = 0;
  o.glintColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
  const UiMesh out = text->BuildMesh();
  const size_t n = out.vertices.size() / 9;
  // Only the eight outline blocks are looked at. Vertex 0 is the glint corner and takes its alpha
  // of 0, while vertex 1 beside it keeps a visible outline.
  for (size_t block = 0; block < 8; ++block) {
    EXPECT_EQ(out.vertices[block * n + 0].color.a, 0);
    EXPECT_GT(out.vertices[block * n + 1].color.a, 0);
  }
}

TEST_F(UIOutlineTest, AnEmptyMeshStaysEmptyAndASwitchedOffOutlineLeavesTheMeshAlone) {
  text->SetText("");
  Outline(*text);
  EXPECT_TRUE(text->BuildMesh().vertices.empty());
  UIOutline& o = Outline(*image);
  o.SetEnabled(false);
  // Six vertices is the bare quad; a working outline would have made 54.
  EXPECT_EQ(image->BuildMesh().vertices.size(), 6u);
}

}  // namespace
}  // namespace romp
