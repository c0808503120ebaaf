#pragma once
// Where a frame's time goes: wall-clock seconds spent in each phase of the frame loop, measured every
// frame, kept over the last second (for the on-screen overlay) and over the whole run (for the summary
// printed at exit).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace romp {

enum class FramePhase : uint8_t {
  Input,       // platform events, input hooks, the UI's pointer events
  Behaviours,  // scene load and start, fixed-step, per-frame hooks and routines, removal of destroyed objects
  Physics,     // the physics world's fixed steps and contact reports
  Animation,   // the systems after the per-frame hooks: animators
  Late,        // late hooks and the systems after them: particles
  RenderPrepare,  // drawing (3D and UI), end-of-frame routines, screenshots
  Present,        // the buffer swap and the wait for the next frame
};
constexpr int kFramePhaseCount = 7;

// "input", "behaviours", "physics", "animation", "late", "render prepare", "present".
const char* FramePhaseName(FramePhase phase);

struct FrameTimings {
  std::array<double, kFramePhaseCount> phases{};  // seconds per phase
  double total = 0.0;                             // seconds from the frame's start to its end

  double& operator[](FramePhase p) { return phases[static_cast<size_t>(p)]; }
  double operator[](FramePhase p) const { return phases[static_cast<size_t>(p)]; }
};

class FrameStats {
 public:
  // Seconds of frames the recent figures cover.
  static constexpr double kRecentSeconds = 1.0;

  void Add(const FrameTimings& frame);
  void Reset();

  // The last frame added (zeros before any).
  const FrameTimings& Last() const { return last_; }

  // Over the frames of about the last second.
  FrameTimings RecentMean() const;
  double RecentFramesPerSecond() const;

  // Over every frame since the start (or Reset).
  int64_t Frames() const { return frames_; }
  FrameTimings RunMean() const;
  FrameTimings RunMax() const { return max_; }
  double RunSeconds() const { return runTotal_.total; }
  double RunFramesPerSecond() const;

  // The overlay's rows, label and value: frames per second, then milliseconds per phase over the last
  // second, then the whole frame.
  std::vector<std::pair<std::string, std::string>> RecentRows() const;
  // The run's summary: frames, wall-clock seconds and frames per second, then per phase the mean and
  // the longest milliseconds.
  std::string SummaryText() const;

 private:
  FrameTimings last_;
  std::deque<FrameTimings> recent_;
  FrameTimings recentSum_;
  FrameTimings runTotal_;
  FrameTimings max_;
  int64_t frames_ = 0;
};

}  // namespace romp
