#include "engine/render/GlMemory.h"

#include <gtest/gtest.h>

#include <memory>

namespace romp {
namespace {

// Counting needs no GL: each object's storage is counted while it lives, remade storage counts only
// its new size, and the peaks remember the most there was at once.
TEST(GlMemory, CountsEachObjectsStorageWhileItLivesAndKeepsThePeak) {
  const GlMemory::Bytes start = GlMemory::Live();
  GlMemory::ResetPeak();
  {
    GlCounted vertices(GlMemory::Kind::Buffer);
    GlCounted picture(GlMemory::Kind::Image);
    vertices.Set(1000);
    picture.Set(GlMemory::PictureBytes(16, 8, 4));  // multisampled: four samples a pixel
    EXPECT_EQ(GlMemory::Live().buffers - start.buffers, 1000);
    EXPECT_EQ(GlMemory::Live().images - start.images, 16 * 8 * 4 * 4);
    vertices.Set(300);  // refilled smaller
    {
      auto other = std::make_unique<GlCounted>(GlMemory::Kind::Buffer);
      other->Set(500);
      EXPECT_EQ(GlMemory::Live().buffers - start.buffers, 800);
    }
    EXPECT_EQ(GlMemory::Live().buffers - start.buffers, 300);
    EXPECT_EQ(GlMemory::Peak().buffers - start.buffers, 1000);
    EXPECT_EQ(GlMemory::PeakTotal() - start.Total(), 1000 + 16 * 8 * 4 * 4);
    picture.Set(0);
    EXPECT_EQ(GlMemory::Live().images, start.images);
  }
  EXPECT_EQ(GlMemory::Live().buffers, start.buffers);
  EXPECT_EQ(GlMemory::Live().images, start.images);
  EXPECT_EQ(GlMemory::PictureBytes(-3, 5), 0);
}

}  // namespace
}  // namespace romp
