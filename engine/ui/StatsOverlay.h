#pragma once
// The frame-phase timings drawn over everything in the top-left corner: frames per second and the
// milliseconds of each phase over the last second. F3 shows and hides them (together with the physics
// lines of development builds), or they are always shown.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace romp {

class FrameLoop;
class FrameStats;

class StatsOverlay {
 public:
  // Adds the F3 toggle to the loop's input hooks and the drawing to its draw hooks; install it after
  // the UI so it draws in front. The hooks keep the overlay alive.
  static std::shared_ptr<StatsOverlay> Install(FrameLoop& loop, bool alwaysShown);

  bool Shown() const { return alwaysShown_ || shown_; }
  // Flips the F3 switch (no effect on what shows while always shown).
  void Toggle() { shown_ = !shown_; }

  // Submits the figures as 2D text when shown; nothing without the game's font.
  void Draw(const FrameStats& stats) const;

 private:
  bool alwaysShown_ = false;
  bool shown_ = false;
};

}  // namespace romp
