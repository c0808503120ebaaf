// Mesh effects rewrite a graphic's triangle stream in component order before it is drawn.
#include <gtest/gtest.h>

#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Scales about x = 0, so it does not commute with ShiftX: x = 100 becomes 210 when scaled first
// and 220 when shifted first. The order test rests on this difference.
class ScaleX : public MeshEffect {
 public:
  void ModifyMesh(UiMesh& mesh) override {
    for (UiVertex& v : mesh.vertices) v.position.x *= 2.0f;
  }
};

class ShiftX : public MeshEffect {
 public:
  void ModifyMesh(UiMesh& mesh) override {
    for (UiVertex& v : mesh.vertices) v.position.x += 10.0f;
  }
};

// Appends a red copy of the first quad, as an effect that adds decoration would.
class AppendRed : public MeshEffect {
 public:
  void ModifyMesh(UiMesh& mesh) override {
    // The fixed bound of 6 ends the loop, because the vertex count grows with every push. An empty
    // mesh stays empty.
    for (size_t i = 0; i < 6 && i < mesh.vertices.size(); ++i) {
      // Taken by value: push_back may reallocate the vector, and a reference into it would then
      // dangle.
      UiVertex v = mesh.vertices[i];
      v.color = Color32(255, 0, 0, 255);
      mesh.vertices.push_back(v);
    }
  }
};

// Two shadow steps, each on the block the previous step appended, as an outline does with eight.
class TwoWayOutline : public Shadow {
 public:
  void ModifyMesh(UiMesh& mesh) override {
    // The count must be saved before the first step, which makes the vector longer. For one quad
    // the first step works on 0 to 6 and grows the mesh to 12, then the second works on 6 to 12
    // and grows it to 18.
    const size_t n = mesh.vertices.size();
    const Color32 c = Color32::FromColor(effectColor);
    ApplyShadow(mesh.vertices, c, 0, n, 3.0f, 3.0f);
    ApplyShadow(mesh.vertices, c, n, mesh.vertices.size(), -3.0f, -3.0f);
  }
};

class MeshEffects : public ::testing::Test {
 protected:
  // Loads a scene with a single image at half alpha and no effects. The alpha of 128/255 becomes
  // exactly 128 in 8 bits, which the colour checks count on. The scene owns the image, so the
  // reference is good only while that scene is loaded.
  Image& MakeImage(Vec2 size = Vec2(100, 40)) {
    Image* image = nullptr;
    world.Load("Effects", [&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      image = &UiBuilder::CreateImage(canvas.Owner(), "Image", nullptr, Color(1, 1, 1, 128.0f / 255.0f), Vec2(0.0f),
                                      Vec2(0.0f), size);
    });
    return *image;
  }
  test::TestWorld world;
};

TEST_F(MeshEffects, RunInComponentOrderOnEachOthersOutput) {
  Image& a = MakeImage();
  a.Owner().AddComponent<ScaleX>();
  a.Owner().AddComponent<ShiftX>();
  // The quad an image of this size has before any effect. Only its x positions are compared, so
  // its colour and texture coordinates do not matter.
  const UiMesh plain = [&] {
    UiMesh m;
    m.AddQuad(Vec2(0), Vec2(100, 40), Vec2(0), Vec2(1), Color32());
    return m;
  }();
  const UiMesh scaledThenShifted = a.BuildMesh();
  ASSERT_EQ(scaledThenShifted.vertices.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    // The right edge at 100 lands at 210, the left edge at 10.
    EXPECT_FLOAT_EQ(scaledThenShifted.vertices[i].position.x, plain.vertices[i].position.x * 2.0f + 10.0f);
  }
  // The other order gives a different mesh: order matters and is kept.
  SceneObject& other = world.Active().CreateObject("Other", world.Active().Find("Canvas"));
  // The image sits between the two effects on purpose: only the order of the effects among
  // themselves counts, not their place relative to the graphic.
  other.AddComponent<ShiftX>();
  Image& b = other.AddComponent<Image>();
  other.AddComponent<ScaleX>();
  // Set by hand to match the image from MakeImage, so the untouched quad again spans x from 0 to
  // 100.
  b.Rect().SetAnchor(Vec2(0.0f));
  b.Rect().pivot = Vec2(0.0f);
  b.Rect().sizeDelta = Vec2(100, 40);
  const UiMesh shiftedThenScaled = b.BuildMesh();
  for (size_t i = 0; i < 6; ++i) {
    // The right edge at 100 now lands at 220 and the left edge at 20.
    EXPECT_FLOAT_EQ(shiftedThenScaled.vertices[i].position.x, (plain.vertices[i].position.x + 10.0f) * 2.0f);
  }
}

TEST_F(MeshEffects, SwitchedOffEffectsAreSkipped) {
  Image& image = MakeImage();
  ShiftX& shift = image.Owner().AddComponent<ShiftX>();
  image.Owner().AddComponent<AppendRed>();
  shift.SetEnabled(false);
  const UiMesh mesh = image.BuildMesh();
  ASSERT_EQ(mesh.vertices.size(), 12u);
  // Had the disabled shift still run, this vertex would be at 10.
  EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 0.0f);
  EXPECT_EQ(mesh.vertices[6].color, Color32(255, 0, 0, 255));
}

TEST_F(MeshEffects, ShadowPutsAShiftedCopyFirstWithItsAlphaScaledByTheVertexAlpha) {
  Image& image = MakeImage();
  Shadow& shadow = image.Owner().AddComponent<Shadow>();
  shadow.effectColor = Color(0.0f, 0.0f, 1.0f, 0.5f);  // alpha 128 in 8 bits
  shadow.effectDistance = Vec2(4.0f, 6.0f);
  const UiMesh mesh = image.BuildMesh();
  ASSERT_EQ(mesh.vertices.size(), 12u);
  for (size_t i = 0; i < 6; ++i) {
    const UiVertex& s = mesh.vertices[i];
    // The shadow block comes first so that the original, six vertices later, is painted over it.
    const UiVertex& o = mesh.vertices[i + 6];
    EXPECT_EQ(s.position, o.position + Vec2(4.0f, 6.0f));
    EXPECT_EQ(s.uv, o.uv);
    EXPECT_EQ(o.color, Color32(255, 255, 255, 128));
    EXPECT_EQ(s.color, Color32(0, 0, 255, 64));  // 128 * 128 / 255, whole numbers
  }
  shadow.useGraphicAlpha = false;
  // The shadow now keeps its own alpha of 128. The mesh is simply built again, so a changed
  // setting has to take effect without any further call.
  EXPECT_EQ(image.BuildMesh().vertices[0].color, Color32(0, 0, 255, 128));
  shadow.SetEnabled(false);
  EXPECT_EQ(image.BuildMesh().vertices.size(), 6u);
}

TEST_F(MeshEffects, DerivedOutlinesChainShadowStepsOverTheAppendedBlocks) {
  Image& image = MakeImage();
  TwoWayOutline& outline = image.Owner().AddComponent<TwoWayOutline>();
  outline.effectColor = Color::Black;
  const UiMesh mesh = image.BuildMesh();
  ASSERT_EQ(mesh.vertices.size(), 18u);
  for (size_t i = 0; i < 6; ++i) {
    // The untouched quad ends up last, on top of both shadow blocks.
    const Vec2 original = mesh.vertices[12 + i].position;
    EXPECT_EQ(mesh.vertices[i].position, original + Vec2(3.0f));   // first step
    EXPECT_EQ(mesh.vertices[6 + i].position, original - Vec2(3.0f));  // second, on the first's copy
    EXPECT_EQ(mesh.vertices[12 + i].color, Color32(255, 255, 255, 128));
    // Opaque black takes on the vertex alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(mesh.vertices[6 + i].color, Color32(0, 0, 0, 128));
  }
  UiMesh empty;
  // With no vertices both steps get the range 0 to 0 and must append nothing.
  outline.ModifyMesh(empty);
  EXPECT_TRUE(empty.vertices.empty());
}

TEST_F(MeshEffects, TheCanvasDrawsTheMeshAfterItsEffects) {
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  Image& image = MakeImage();
  Shadow& shadow = image.Owner().AddComponent<Shadow>();
  shadow.effectDistance = Vec2(30.0f, 0.0f);
  // Vertices left from earlier drawing would spoil the count of 12 below.
  Renderer2D::Get().Clear();
  Canvas::DrawAll();
  const auto& drawn = Renderer2D::Get().Vertices();
  ASSERT_EQ(drawn.size(), 12u);
  // UI units to pixels at two thirds: the shadow's 30 units land 20 pixels right.
  EXPECT_NEAR(drawn[0].position.x - drawn[6].position.x, 20.0f, 1e-3f);
}

}  // namespace
}  // namespace romp
