#include "game/menu/DesktopIcon.h"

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

// The stand-in drawn without OpenGL: the head in the first skin's colours on a clear square, its edge
// soft, at any size.
TEST(DesktopIcon, ThePlainIconIsTheHeadOnAClearSquareAtAnySize) {
  for (int size : {16, 64, 512}) {
    SCOPED_TRACE(size);
    const IconPicture p = DesktopIcon::Plain(size);
    ASSERT_EQ(p.size, size);
    ASSERT_EQ(p.rgba.size(), size_t(size * size * 4));
    auto at = [&](float x, float y) {
      const uint8_t* px = &p.rgba[(size_t(y * size) * size_t(size) + size_t(x * size)) * 4];
      return std::array<uint8_t, 4>{px[0], px[1], px[2], px[3]};
    };
    EXPECT_EQ(at(0.0f, 0.0f)[3], 0);
    EXPECT_EQ(at(0.99f, 0.99f)[3], 0);
    const auto face = at(0.5f, 0.78f);
    EXPECT_EQ(face[3], 255);
    EXPECT_GT(face[0], 200) << "yellow";
    EXPECT_GT(face[1], 180) << "yellow";
    EXPECT_LT(face[2], 160) << "yellow";
    const auto cap = at(0.5f, 0.30f);
    EXPECT_GT(cap[0], cap[1]) << "orange";
    int soft = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) soft += p.rgba[i] > 0 && p.rgba[i] < 255;
    EXPECT_GT(soft, 0) << "an anti-aliased edge";
  }
  EXPECT_TRUE(DesktopIcon::Plain(0).Empty());
}

}  // namespace
}  // namespace romp
