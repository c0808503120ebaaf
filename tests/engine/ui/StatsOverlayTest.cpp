#include "engine/ui/StatsOverlay.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Font.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

struct OverlayWorld {
  explicit OverlayWorld(bool alwaysShown) {
    Input::Get().Reset();
    world.Load("Empty", [](Scene&) {});
    // Presses F3 inside the frame, before the overlay looks, as the platform's events do.
    world.loop.AddInputHook([this] {
      if (pressF3)
        Input::Get().InjectKey(Key::F3, true);
      else
        Input::Get().InjectKey(Key::F3, false);
      pressF3 = false;
    });
    overlay = StatsOverlay::Install(world.loop, alwaysShown);
  }
  ~OverlayWorld() { Input::Get().Reset(); }
  // Glyph quads of the font drawn in the last frame.
  size_t Glyphs() const { return Renderer2D::Get().TriangleCount(Font::Default()->Texture()) / 2; }
  void Press() {
    pressF3 = true;
    world.Step();
  }

  test::TestWorld world;
  std::shared_ptr<StatsOverlay> overlay;
  bool pressF3 = false;
};

TEST(StatsOverlay, F3ShowsAndHidesTheFigures) {
  ASSERT_TRUE(Font::Default());
  OverlayWorld w(false);
  w.world.Step(3);
  EXPECT_FALSE(w.overlay->Shown());
  EXPECT_EQ(w.Glyphs(), 0u);
  w.Press();
  EXPECT_TRUE(w.overlay->Shown());
  // "fps", every phase name and a figure for each: well over a hundred letters.
  EXPECT_GT(w.Glyphs(), 100u);
  w.world.Step(5);
  EXPECT_GT(w.Glyphs(), 100u);  // stays shown
  w.Press();
  EXPECT_FALSE(w.overlay->Shown());
  EXPECT_EQ(w.Glyphs(), 0u);
}

TEST(StatsOverlay, AlwaysShownIgnoresF3) {
  OverlayWorld w(true);
  w.world.Step();
  EXPECT_GT(w.Glyphs(), 100u);
  w.Press();
  EXPECT_TRUE(w.overlay->Shown());
  EXPECT_GT(w.Glyphs(), 100u);
}

}  // namespace
}  // namespace romp
