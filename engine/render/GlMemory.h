#pragma once
// The bytes of GL storage the renderer has asked for and not yet deleted, counted where it asks
// (buffer uploads, textures, render buffers), with the most there were at once. It is what our own
// GL objects hold in the driver, not the driver's own memory beside them. No GL is needed to count.
#include <cstdint>

namespace romp {

class GlMemory {
 public:
  enum class Kind {
    Buffer,  // vertices, indices, instances
    Image,   // textures and render buffers (the screen's, the render targets', the shadow map)
  };
  struct Bytes {
    int64_t buffers = 0, images = 0;
    int64_t Total() const { return buffers + images; }
  };

  // Negative bytes give storage back.
  static void Add(Kind kind, int64_t bytes);
  static Bytes Live();
  // The most of each kind there was at once, and of both together (which need not be the sum).
  static Bytes Peak();
  static int64_t PeakTotal();
  // Peaks start again from what is live (tests).
  static void ResetPeak();
  // Bytes of an RGBA8 or 24-bit depth picture of that size (depth is kept in 32 bits).
  static int64_t PictureBytes(int width, int height, int samples = 1);
};

// The counted storage of one GL object: Set it whenever the storage is (re)made; what it holds is
// given back when it is set to 0 or destroyed.
class GlCounted {
 public:
  explicit GlCounted(GlMemory::Kind kind) : kind_(kind) {}
  ~GlCounted() { Set(0); }
  GlCounted(const GlCounted&) = delete;
  GlCounted& operator=(const GlCounted&) = delete;

  void Set(int64_t bytes);
  int64_t Bytes() const { return bytes_; }

 private:
  GlMemory::Kind kind_;
  int64_t bytes_ = 0;
};

}  // namespace romp
