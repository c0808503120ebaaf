/*
 * Keeps one tally of GL storage bytes for the whole process, split into buffers and images, under
 * one mutex. GlCounted turns absolute sizes into differences, Add applies them to the live counts
 * and raises the peaks, and the readers copy values out under the same lock.
 */
#include "engine/render/GlMemory.h"

#include <algorithm>
#include <mutex>

namespace romp {
namespace {

struct Counts {
  std::mutex mutex;
  GlMemory::Bytes live, peak;
  int64_t peakTotal = 0;
};

Counts& State() {
  static Counts counts;
  return counts;
}

}  // namespace

void GlMemory::Add(Kind kind, int64_t bytes) {
  Counts& c = State();
  const std::lock_guard<std::mutex> lock(c.mutex);
  if (kind == Kind::Buffer) {
    c.live.buffers += bytes;
    c.peak.buffers = std::max(c.peak.buffers, c.live.buffers);
  } else {
    c.live.images += bytes;
    c.peak.images = std::max(c.peak.images, c.live.images);
  }
  // Buffers at 10 and later freed, then images at 10, give a total peak of 10, not 20.
  c.peakTotal = std::max(c.peakTotal, c.live.Total());
}

GlMemory::Bytes GlMemory::Live() {
  Counts& c = State();
  const std::lock_guard<std::mutex> lock(c.mutex);
  return c.live;
}

GlMemory::Bytes GlMemory::Peak() {
  Counts& c = State();
  const std::lock_guard<std::mutex> lock(c.mutex);
  return c.peak;
}

int64_t GlMemory::PeakTotal() {
  Counts& c = State();
  const std::lock_guard<std::mutex> lock(c.mutex);
  return c.peakTotal;
}

void GlMemory::ResetPeak() {
  Counts& c = State();
  const std::lock_guard<std::mutex> lock(c.mutex);
  c.peak = c.live;
  c.peakTotal = c.live.Total();
}

int64_t GlMemory::PictureBytes(int width, int height, int samples) {
  // Widened before multiplying, so large pictures don't overflow int; negative sides count as 0.
  return int64_t(std::max(width, 0)) * int64_t(std::max(height, 0)) * 4 * int64_t(std::max(samples, 1));
}

void GlCounted::Set(int64_t bytes) {
  if (bytes == bytes_) return;
  GlMemory::Add(kind_, bytes - bytes_);
  bytes_ = bytes;
}

}  // namespace romp
