#pragma once
// Records the player's controls, as the runner and the camera read them, and the frame times into a
// replay; or plays a replay back: its frame times and, in place of whatever the keys, a controller, the
// touch controls or the autopilot said, its controls. It sits between the controls (and the autopilot)
// and the runners, on an object that survives scene loads.
//
// An autopiloted run is played back with the autopilot still there: its draws from the game's random
// source are part of what the bots do next. What it would steer is overwritten every frame.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "game/session/Replay.h"

namespace romp {

class FrameLoop;
class SceneManager;

class ReplayControls : public Behaviour {
 public:
  // After the controls (-50) and the autopilot (-49), before the runners read them.
  int ExecutionOrder() const override { return -48; }

  // Appends every frame from the loop's next one on to into. Paused frames are left out. atStart, when
  // given, runs at the very start of the first frame recorded, before anything of it.
  static ReplayControls& Record(SceneManager& scenes, FrameLoop& loop, std::shared_ptr<Replay> into,
                                std::function<void()> atStart = {});
  // Plays replay's frames from the loop's next unpaused frame on; atStart as for Record.
  static ReplayControls& Play(SceneManager& scenes, FrameLoop& loop, std::shared_ptr<const Replay> replay,
                              std::function<void()> atStart = {});

  void OnUpdate() override;

  // Frames recorded, or played, until it stopped.
  size_t Frames() const;
  // A frame began after the replay's last one; the loop is back on its own frame times.
  bool Finished() const;
  // Recording or playing ends now; the loop goes back to the frame times it had and the controls to
  // whoever holds them (a played replay lets go of them first).
  void Stop();

  struct Tape;

 private:
  std::shared_ptr<Tape> tape;
};

}  // namespace romp
