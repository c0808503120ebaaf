/*
 * Drives a count-up text frame by frame in a test world, reading the label back as an integer to
 * check its path, its timing and its final value.
 */
#include "game/menu/CountUpText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

TEST(CountUpText, ARollClimbsWithoutGoingBackAndLandsExactlyOnTime) {
  test::TestWorld world;
  Text* text = nullptr;
  world.Load("Count", [&](Scene& s) {
    Canvas& canvas = UiBuilder::CreateCanvas(s, "Canvas");
    text = &UiBuilder::CreateText(canvas.Owner(), "Count", "", 40.0f, Color::White, Vec2(0.0f), Vec2(0.0f),
                                  Vec2(200.0f, 60.0f));
  });
  CountUpText& count = text->Owner().AddComponent<CountUpText>();
  count.duration = 0.5f;
  count.Show(40);
  EXPECT_EQ(text->GetText(), "40");
  count.RollTo(1040);
  int last = 40;
  int frames = 0;
  // The cap of 100 frames ends the loop even if the roll never finishes; the checks after it then
  // fail instead of the test hanging.
  while (count.IsRolling() && frames < 100) {
    world.Step();
    ++frames;
    const int shown = std::stoi(text->GetText());
    EXPECT_GE(shown, last);
    EXPECT_LE(shown, 1040);
    last = shown;
  }
  EXPECT_EQ(text->GetText(), "1040");
  EXPECT_NEAR(frames, 30, 1);  // half a second at 60 frames a second
  // Down as well as up, and from a given start.
  count.RollFrom(0, -0);
  // Integer -0 is 0, so start equals end, and the text must be right before any frame runs.
  EXPECT_EQ(text->GetText(), "0");
  count.RollFrom(300, 120);
  // 40 frames are about 0.67 s, past the 0.5 s duration.
  world.Step(40);
  EXPECT_EQ(text->GetText(), "120");
  EXPECT_EQ(count.Target(), 120);
}

}  // namespace
}  // namespace romp
