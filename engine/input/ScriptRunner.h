#pragma once
// Plays a parsed script into the input state. Installed as a frame loop input hook, it runs at the start
// of every frame, after the platform's events and before the UI and the behaviours read the input, and
// applies each action whose time has come. Times are run time: the game clock before time scaling, so a
// paused or slowed game does not hold a script back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/Script.h"

namespace romp {

class FrameLoop;
class Input;

class ScriptRunner {
 public:
  using Step = std::function<void(ScriptRunner&)>;
  // Runs once per frame until it returns true.
  using FrameStep = std::function<bool(ScriptRunner&)>;

  ScriptRunner(Script script, Input& input, FrameLoop* loop = nullptr);

  // Adds a runner to the loop's input hooks; install it before the UI's event hook so the UI sees
  // scripted pointers in the same frame. The runner lives as long as the loop's hooks.
  static std::shared_ptr<ScriptRunner> Install(FrameLoop& loop, Script script);

  // One frame at run time now (seconds): steps queued for this frame, steps that run every frame, then
  // every action and scheduled step due by now, in time order.
  void RunFrame(double now);
  // Every action has run and nothing is scheduled or still running.
  bool Finished() const;
  int64_t FramesRun() const { return frames_; }

  // --- For action implementations ---

  double Now() const { return now_; }
  Input& GetInput() { return input_; }
  FrameLoop* Loop() const { return loop_; }
  // The script line of the action running now (0 outside actions).
  int CurrentLine() const { return currentLine_; }

  // Runs step in the first frame at or after run time t (this frame if t has come).
  void At(double t, Step step);
  // Runs step seconds after the running action's own time (a hold from 0.5 s for 0.3 s ends at 0.8 s
  // however the frames fall), or after now outside actions.
  void After(double seconds, Step step) { At(reference_ + seconds, std::move(step)); }
  // Runs step at the start of the next frame.
  void NextFrame(Step step);
  // Runs step once per frame from the next frame on, until it returns true.
  void EveryFrame(FrameStep step);

  // The pointer: the mouse (its left button unless told otherwise) or, with a finger id, a finger.
  void Press(Vec2 at, std::optional<int> finger, int mouseButton = 0);
  void Move(Vec2 at, std::optional<int> finger);
  void Release(Vec2 at, std::optional<int> finger, int mouseButton = 0);
  // Press now and release at the same place in the next frame.
  void Tap(Vec2 at, std::optional<int> finger);
  // Ends the run after this frame.
  void Quit();
  bool QuitRequested() const { return quit_; }
  // An action could not be carried out: says why (naming the line) and ends the run as failed.
  void Fail(const std::string& why);
  bool Failed() const { return failed_; }

 private:
  struct Scheduled {
    double time;
    uint64_t order;
    int line;
    Step step;
  };
  void RunScheduled(Scheduled& s);

  Input& input_;
  FrameLoop* loop_;
  Script script_;
  size_t nextAction_ = 0;
  std::vector<Scheduled> scheduled_;  // kept sorted by (time, order)
  std::vector<std::pair<int, Step>> nextFrame_;
  std::vector<std::pair<int, FrameStep>> everyFrame_;
  uint64_t order_ = 0;
  double now_ = 0.0;
  double reference_ = 0.0;  // time that After counts from
  int currentLine_ = 0;
  int64_t frames_ = 0;
  bool quit_ = false;
  bool failed_ = false;
};

}  // namespace romp
