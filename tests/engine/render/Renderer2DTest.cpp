/*
 * Checks the 2D batching and the frame statistics without a graphics device. The batching test
 * submits straight to the shared Renderer2D and reads its batches and vertices before the next
 * step empties them. The NullRenderer tests install a renderer into the world's loop before
 * stepping, let behaviours and mesh renderers fill the frame, then read the counts. The last test
 * uses a NullRenderer alone, with no loop.
 */
#include "engine/render/Renderer2D.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Submits its quads anew on each update, since a frame starts empty. Quads are 8 wide and 10
// apart, so three of them cover x from 0 to 8, 10 to 18 and 20 to 28. They share one texture
// handle and set no clip, which lets them form a single batch.
class Submitter : public Behaviour {
 public:
  explicit Submitter(int quads) : quads_(quads) {}
  void OnUpdate() override {
    for (int i = 0; i < quads_; ++i) {
      Renderer2D::Get().SubmitQuad({}, Vec2(float(i) * 10, 0), Vec2(float(i) * 10 + 8, 8), Vec2(0), Vec2(1),
                                   Vec4(1));
    }
  }

 private:
  int quads_;
};

TEST(Renderer2D, BatchesFollowSubmissionOrderAndSplitOnTextureOrClip) {
  test::TestWorld world;
  world.Step(1);
  Renderer2D& r = Renderer2D::Get();
  r.Clear();
  const TextureHandle a{101}, b{102};
  r.SubmitQuad(a, Vec2(0), Vec2(10), Vec2(0), Vec2(1), Vec4(1));
  r.SubmitQuad(a, Vec2(20), Vec2(30), Vec2(0), Vec2(1), Vec4(1));
  r.SubmitQuad(b, Vec2(0), Vec2(5), Vec2(0), Vec2(1), Vec4(1));
  // Texture a again, but after b: joining the first batch would draw this quad beneath b's, so it
  // has to open a new one.
  r.SubmitQuad(a, Vec2(0), Vec2(5), Vec2(0), Vec2(1), Vec4(1));
  r.SetClip({10, 20, 30, 40});
  r.SubmitQuad(a, Vec2(0), Vec2(5), Vec2(0), Vec2(1), Vec4(1));
  r.ClearClip();
  const Vertex2D loose[4] = {};  // the fourth vertex makes no triangle
  r.Submit(a, loose, 4);

  const auto& batches = r.Batches();
  ASSERT_EQ(batches.size(), 5u);
  // Texture id and vertex count of each batch. A quad is two triangles, or 6 vertices, so the
  // first two quads make 12, and the loose vertices are cut from 4 to 3.
  const uint32_t expected[][2] = {{101, 12}, {102, 6}, {101, 6}, {101, 6}, {101, 3}};
  uint32_t first = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].texture.id, expected[i][0]) << i;
    EXPECT_EQ(batches[i].vertexCount, expected[i][1]) << i;
    // Batches lie back to back in the vertex array, starting here at 0, 12, 18, 24 and 30.
    EXPECT_EQ(batches[i].firstVertex, first) << i;
    EXPECT_EQ(batches[i].clipped, i == 3) << i;
    first += batches[i].vertexCount;
  }
  EXPECT_EQ(batches[3].clip, (ClipRect{10, 20, 30, 40}));
  // 33 vertices make 11 triangles: 27 vertices, or 9 triangles, for a and 6 vertices, or 2
  // triangles, for b.
  EXPECT_EQ(r.TriangleCount(), 11u);
  EXPECT_EQ(r.TriangleCount(a), 9u);
  EXPECT_EQ(r.TriangleCount(b), 2u);
  // The quad's corners land where they were asked, top-left first.
  EXPECT_EQ(r.Vertices()[0].position, Vec2(0, 0));
  EXPECT_EQ(r.Vertices()[2].position, Vec2(10, 10));
  EXPECT_EQ(r.Vertices()[2].uv, Vec2(1, 1));

  world.Step(1);  // a new frame starts with nothing
  EXPECT_TRUE(r.Batches().empty());
  EXPECT_EQ(r.TriangleCount(), 0u);
}

TEST(NullRenderer, CountsWhatAFrameWouldDraw) {
  test::TestWorld world;
  NullRenderer renderer;
  renderer.Install(world.loop);
  world.Load("Fixture", [](Scene& s) {
    s.CreateObject("Camera").AddComponent<Camera>();
    s.CreateObject("Ui").AddComponent<Submitter>(3);
    for (int i = 0; i < 4; ++i)
      s.CreateObject("Box").AddComponent<MeshRenderer>(Primitives::Box(), Material());
    SceneObject& hidden = s.CreateObject("Hidden");
    hidden.AddComponent<MeshRenderer>(Primitives::Box(), Material());
    hidden.SetActive(false);
  });
  world.Step(2);
  // Three quads of two triangles each. Two frames have run, so a total kept across frames would
  // give 12.
  EXPECT_EQ(renderer.Stats().triangles2D, 6);
  EXPECT_EQ(renderer.Stats().batches2D, 1);
  EXPECT_EQ(renderer.Stats().meshInstances, 4);
  EXPECT_EQ(renderer.Stats().drawCalls, 0);
}

// Read every frame, the counts follow what changes between frames, and a frame without a camera counts
// nothing.
TEST(NullRenderer, CountsFollowTheFrameTheyAreReadAfter) {
  test::TestWorld world;
  NullRenderer renderer;
  renderer.Install(world.loop);
  std::vector<SceneObject*> boxes;
  SceneObject* camera = nullptr;
  world.Load("Fixture", [&](Scene& s) {
    camera = &s.CreateObject("Camera");
    camera->AddComponent<Camera>();
    for (int i = 0; i < 4; ++i) {
      boxes.push_back(&s.CreateObject("Box"));
      boxes.back()->AddComponent<MeshRenderer>(Primitives::Box(), Material());
    }
  });
  // Each pass reads the count and then hides one box for the next, giving 4, 3, 2, 1 and 0. The
  // last pass has no box left to hide.
  for (int shown = 4; shown >= 0; --shown) {
    world.Step();
    EXPECT_EQ(renderer.Stats().meshInstances, shown);
    EXPECT_EQ(renderer.Stats().meshInstances, shown) << "read twice";
    if (shown > 0) boxes[size_t(shown - 1)]->SetActive(false);
  }
  boxes[0]->SetActive(true);
  camera->SetActive(false);
  world.Step();
  EXPECT_EQ(renderer.Stats().cameras, 0);
  EXPECT_EQ(renderer.Stats().meshInstances, 0);
  camera->SetActive(true);
  world.Step();
  EXPECT_EQ(renderer.Stats().meshInstances, 1);
}

TEST(NullRenderer, KeepsTexturesAndTargetsAsSizes) {
  NullRenderer r;
  const TextureHandle t = r.CreateTexture(64, 32, nullptr);
  ASSERT_TRUE(t.Valid());
  EXPECT_EQ(r.TextureSize(t).width, 64);
  const uint8_t pixels[4 * 2 * 4] = {};
  // The 4 by 2 block ends exactly at the 64 by 32 edge; one pixel further right it would end at 65
  // and is refused.
  EXPECT_TRUE(r.UpdateTexture(t, 60, 30, 4, 2, pixels));
  EXPECT_FALSE(r.UpdateTexture(t, 61, 30, 4, 2, pixels));
  EXPECT_FALSE(r.UpdateTexture(t, 0, 0, 4, 2, nullptr));
  EXPECT_FALSE(r.CreateTexture(0, 5, nullptr).Valid());
  const RenderTargetHandle target = r.CreateRenderTarget(128, 128);
  const TextureHandle colour = r.TargetTexture(target);
  EXPECT_EQ(r.TextureSize(colour).height, 128);
  r.DestroyRenderTarget(target);
  // The colour texture belongs to its target and goes with it; a handle that is gone reports a
  // size of 0.
  EXPECT_EQ(r.TextureSize(colour).width, 0);
  r.DestroyTexture(t);
  EXPECT_EQ(r.TextureSize(t).width, 0);
  EXPECT_TRUE(r.TextureSize(r.WhiteTexture()).width == 1);
}

}  // namespace
}  // namespace romp
