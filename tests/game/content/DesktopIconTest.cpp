#include "game/content/DesktopIcon.h"

#include <gtest/gtest.h>

#include <array>


namespace romp {
namespace {

IconPicture Filled(int size, std::array<uint8_t, 4> pixel) {
  IconPicture p;
  p.size = size;
  for (int i = 0; i < size * size; ++i) p.rgba.insert(p.rgba.end(), pixel.begin(), pixel.end());
  return p;
}

TEST(DesktopIcon, ReducingKeepsTheColourOfWhatCoversAPixelAndItsCoverage) {
  const struct {
    const char* name;
    IconPicture from;
    std::array<uint8_t, 4> expected;  // the one pixel of the reduced picture
  } cases[] = {
      // One opaque red pixel of four, the rest clear: red at a quarter, never a dark fringe.
      {"edge",
       [] {
         IconPicture p = Filled(2, {0, 0, 0, 0});
         p.rgba[0] = 255, p.rgba[3] = 255;
         return p;
       }(),
       {255, 0, 0, 64}},
      {"opaque", Filled(2, {10, 200, 30, 255}), {10, 200, 30, 255}},
      {"clear", Filled(4, {0, 0, 0, 0}), {0, 0, 0, 0}},
      // Half-covered blue and opaque white average by coverage: a third blue, three quarters covered.
      {"mixed",
       [] {
         IconPicture p = Filled(2, {255, 255, 255, 255});
         for (int i : {0, 1}) p.rgba[i * 4 + 0] = 0, p.rgba[i * 4 + 1] = 0, p.rgba[i * 4 + 3] = 128;
         return p;
       }(),
       {170, 170, 255, 191}},
  };
  for (const auto& c : cases) {
    const IconPicture reduced = DesktopIcon::Reduce(c.from, 1);
    ASSERT_EQ(reduced.size, 1) << c.name;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(reduced.rgba[k], c.expected[k], 1) << c.name << " channel " << k;
  }
  EXPECT_TRUE(DesktopIcon::Reduce(Filled(2, {1, 2, 3, 4}), 3).Empty()) << "never enlarged";
}

}  // namespace
}  // namespace romp
