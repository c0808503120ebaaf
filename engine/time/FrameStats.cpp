/*
 * Collects frame timings in seconds and turns them into means, rates and text. One call to Add
 * updates the last frame, the run total, the maxima and a sliding window whose sum is kept in step
 * with its deque. The readers divide those stored sums on demand, so a query does not walk the
 * frames. Values stay in seconds until RecentRows and SummaryText convert them to milliseconds.
 */
#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace romp {
namespace {

constexpr const char* kNames[kFramePhaseCount] = {"input", "behaviours",     "physics", "animation",
                                                  "late",  "render prepare", "present"};
// Bounds the recent list when frames take no measurable time.
constexpr size_t kMaxRecentFrames = 4096;

// sign is also a scale: 1 adds a frame, -1 takes it out of the window, and 1/count on a zeroed sum
// gives a mean.
void AddTo(FrameTimings& sum, const FrameTimings& f, double sign) {
  for (int i = 0; i < kFramePhaseCount; ++i)
    sum.phases[static_cast<size_t>(i)] += sign * f.phases[static_cast<size_t>(i)];
  sum.total += sign * f.total;
}

FrameTimings Scaled(const FrameTimings& f, double factor) {
  FrameTimings out;
  AddTo(out, f, factor);
  return out;
}

std::string Line(const char* format, const char* name, double a, double b = 0.0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, name, a, b);
  return buffer;
}

}  // namespace

const char* FramePhaseName(FramePhase phase) {
  return kNames[static_cast<size_t>(phase)];
}

void FrameStats::Add(const FrameTimings& frame) {
  last_ = frame;
  ++frames_;
  AddTo(runTotal_, frame, 1.0);
  for (int i = 0; i < kFramePhaseCount; ++i) {
    const auto p = static_cast<size_t>(i);
    // Each maximum is taken on its own, so the phases may come from different frames and need not
    // add up to max_.total.
    max_.phases[p] = std::max(max_.phases[p], frame.phases[p]);
  }
  max_.total = std::max(max_.total, frame.total);
  recent_.push_back(frame);
  AddTo(recentSum_, frame, 1.0);
  // The oldest frame goes only if the rest still cover kRecentSeconds. With 0.4 s frames, three
  // stay because dropping one leaves 0.8 s; a fourth makes 1.6 s, so one goes and 1.2 s remain.
  // The newest frame is kept however long it took.
  while (recent_.size() > 1 &&
         (recentSum_.total - recent_.front().total >= kRecentSeconds || recent_.size() > kMaxRecentFrames)) {
    AddTo(recentSum_, recent_.front(), -1.0);
    recent_.pop_front();
  }
}

void FrameStats::Reset() {
  *this = FrameStats();
}

FrameTimings FrameStats::RecentMean() const {
  return recent_.empty() ? FrameTimings{} : Scaled(recentSum_, 1.0 / static_cast<double>(recent_.size()));
}

double FrameStats::RecentFramesPerSecond() const {
  // Tests the time rather than the count, because frames that took no measurable time would divide
  // by zero.
  return recentSum_.total > 0.0 ? static_cast<double>(recent_.size()) / recentSum_.total : 0.0;
}

FrameTimings FrameStats::RunMean() const {
  return frames_ == 0 ? FrameTimings{} : Scaled(runTotal_, 1.0 / static_cast<double>(frames_));
}

double FrameStats::RunFramesPerSecond() const {
  return runTotal_.total > 0.0 ? static_cast<double>(frames_) / runTotal_.total : 0.0;
}

std::vector<std::pair<std::string, std::string>> FrameStats::RecentRows() const {
  const FrameTimings mean = RecentMean();
  auto number = [](const char* format, double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, v);
    return std::string(buffer);
  };
  std::vector<std::pair<std::string, std::string>> rows;
  rows.emplace_back("fps", number("%.0f", RecentFramesPerSecond()));
  for (int i = 0; i < kFramePhaseCount; ++i) {
    rows.emplace_back(kNames[i], number("%.2f ms", mean.phases[static_cast<size_t>(i)] * 1000.0));
  }
  rows.emplace_back("frame", number("%.2f ms", mean.total * 1000.0));
  return rows;
}

std::string FrameStats::SummaryText() const {
  const FrameTimings mean = RunMean();
  char head[128];
  std::snprintf(head, sizeof head, "frames %lld in %.3f s: %.1f frames per second\n",
                static_cast<long long>(frames_), RunSeconds(), RunFramesPerSecond());
  std::string text = head;
  char columns[64];
  std::snprintf(columns, sizeof columns, "%-15s %9s %9s\n", "phase", "mean ms", "max ms");
  text += columns;
  for (int i = 0; i < kFramePhaseCount; ++i) {
    const auto p = static_cast<size_t>(i);
    // The widths match the header row above; 15 columns hold the longest name, "render prepare",
    // with one to spare.
    text += Line("%-15s %9.3f %9.3f\n", kNames[i], mean.phases[p] * 1000.0, max_.phases[p] * 1000.0);
  }
  text += Line("%-15s %9.3f %9.3f\n", "frame", mean.total * 1000.0, max_.total * 1000.0);
  return text;
}

}  // namespace romp
