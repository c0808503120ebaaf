/*
 * Gathers one frame's 2D triangles in a single vertex array, with a list of batches that mark
 * ranges of it. Submissions and clip changes first compare the stored frame number with Time's and
 * drop old data, while the readers return empty lists for a stale frame and change nothing.
 */
#include "engine/render/Renderer2D.h"

#include "engine/time/Time.h"

namespace romp {

Renderer2D& Renderer2D::Get() {
  static Renderer2D batch;
  return batch;
}

bool Renderer2D::Stale() const {
  return frame_ != Time::FrameCount();
}

// The batch belongs to one frame: the first submission of a new frame starts it afresh, so nothing
// has to remember to clear it (headless runs and tests included).
void Renderer2D::SyncFrame() {
  if (!Stale()) return;
  Clear();
  frame_ = Time::FrameCount();
}

void Renderer2D::Submit(TextureHandle texture, const Vertex2D* vertices, size_t count) {
  SyncFrame();
  // Trims to whole triangles: 8 vertices become 6, and 2 become 0, which returns before an empty
  // batch is made.
  count -= count % 3;
  if (count == 0) return;
  // Only the last batch is compared, never an earlier one, so submission order survives: textures
  // A, B, A make three batches. The rectangles matter only while clipping is on.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped_ ||
      (clipped_ && !(batches_.back().clip == clip_))) {
    Batch2D b;
    b.texture = texture;
    b.clipped = clipped_;
    b.clip = clip_;
    b.firstVertex = static_cast<uint32_t>(vertices_.size());
    batches_.push_back(b);
  }
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  batches_.back().vertexCount += static_cast<uint32_t>(count);
}

void Renderer2D::SubmitQuad(TextureHandle texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                            const Vec4& color) {
  const uint32_t c = PackColor(color);
  const Vertex2D a{min, uvMin, c}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, c}, d{max, uvMax, c},
      e{{min.x, max.y}, {uvMin.x, uvMax.y}, c};
  const Vertex2D quad[6] = {a, b, d, a, d, e};
  Submit(texture, quad, 6);
}

void Renderer2D::SetClip(const ClipRect& rect) {
  SyncFrame();
  clipped_ = true;
  clip_ = rect;
}

void Renderer2D::ClearClip() {
  SyncFrame();
  clipped_ = false;
}

const std::vector<Vertex2D>& Renderer2D::Vertices() const {
  static const std::vector<Vertex2D> none;
  return Stale() ? none : vertices_;
}

const std::vector<Batch2D>& Renderer2D::Batches() const {
  static const std::vector<Batch2D> none;
  return Stale() ? none : batches_;
}

size_t Renderer2D::TriangleCount() const {
  return Vertices().size() / 3;
}

size_t Renderer2D::TriangleCount(TextureHandle texture) const {
  size_t n = 0;
  for (const Batch2D& b : Batches()) {
    if (b.texture == texture) n += b.vertexCount / 3;
  }
  return n;
}

void Renderer2D::Clear() {
  vertices_.clear();
  batches_.clear();
  // Clipping ends with the frame as well, so each frame that needs it must set it again.
  clipped_ = false;
}

}  // namespace romp
