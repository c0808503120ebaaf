/*
 * Plays a script into Input one frame at a time. RunFrame drains steps queued for this frame, then
 * per-frame steps, then merges script actions with timed steps by time. Callbacks receive the
 * runner and call back into At, NextFrame, EveryFrame or the pointer methods, so work begun in one
 * frame can end in a later one. currentLine_ is set around each callback, which is how new steps
 * inherit their script line.
 */
#include "engine/input/ScriptRunner.h"

#include "engine/core/Log.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/time/Time.h"

namespace romp {
namespace {

// Frame times add up in binary fractions: 30 frames of 1/60 s may land a hair short of 0.5.
constexpr double kTimeSlack = 1e-6;

MouseButton ButtonOf(int index) {
  return index >= 0 && index < static_cast<int>(MouseButton::Count) ? static_cast<MouseButton>(index)
                                                                    : MouseButton::Left;
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, Input& input, FrameLoop* loop)
    : input_(input), loop_(loop), script_(std::move(script)) {}

std::shared_ptr<ScriptRunner> ScriptRunner::Install(FrameLoop& loop, Script script) {
  auto runner = std::make_shared<ScriptRunner>(std::move(script), Input::Get(), &loop);
  loop.AddInputHook([runner] {
    // A headless platform has no events to start the input frame with.
    runner->GetInput().SyncFrame();
    runner->RunFrame(Time::UnscaledTime());
  });
  return runner;
}

// Queued steps count too: a script ending in a Tap is finished only after the release has run.
bool ScriptRunner::Finished() const {
  return nextAction_ >= script_.actions.size() && scheduled_.empty() && nextFrame_.empty() &&
         everyFrame_.empty();
}

// order_ grows with each call, so steps with equal times run in the order they were added.
void ScriptRunner::At(double t, Step step) {
  Scheduled s{t, order_++, currentLine_, std::move(step)};
  auto pos =
      std::upper_bound(scheduled_.begin(), scheduled_.end(), s, [](const Scheduled& a, const Scheduled& b) {
        return a.time < b.time || (a.time == b.time && a.order < b.order);
      });
  scheduled_.insert(pos, std::move(s));
}

void ScriptRunner::NextFrame(Step step) {
  nextFrame_.emplace_back(currentLine_, std::move(step));
}

void ScriptRunner::EveryFrame(FrameStep step) {
  everyFrame_.emplace_back(currentLine_, std::move(step));
}

// Counting from the step's own time stops chained delays from drifting: a step due at 0.8 that
// calls After(0.2) lands at 1.0 even if its frame ran at 0.8167.
void ScriptRunner::RunScheduled(Scheduled& s) {
  currentLine_ = s.line;
  reference_ = s.time;
  s.step(*this);
  reference_ = now_;
  currentLine_ = 0;
}

void ScriptRunner::RunFrame(double now) {
  now_ = now;
  reference_ = now;
  ++frames_;

  std::vector<std::pair<int, Step>> queued;
  // Swapped out first, so a step that calls NextFrame queues for the following frame instead of
  // growing the list being walked.
  queued.swap(nextFrame_);
  for (auto& [line, step] : queued) {
    currentLine_ = line;
    step(*this);
  }

  // Steps added now start next frame, so the frame that starts a drag does not also move it.
  std::vector<std::pair<int, FrameStep>> running;
  running.swap(everyFrame_);
  std::vector<std::pair<int, FrameStep>> kept;
  for (auto& [line, step] : running) {
    currentLine_ = line;
    if (!step(*this)) kept.emplace_back(line, std::move(step));
  }
  for (auto& entry : everyFrame_) kept.push_back(std::move(entry));
  everyFrame_ = std::move(kept);
  currentLine_ = 0;

  // Script lines and scheduled steps in time order; on equal times a scheduled step (the end of an
  // earlier line's hold) goes first, so "hold for 0.5 s, then press again at 0.5" presses again.
  for (;;) {
    const bool actionDue =
        nextAction_ < script_.actions.size() && script_.actions[nextAction_].time <= now + kTimeSlack;
    const bool scheduledDue = !scheduled_.empty() && scheduled_.front().time <= now + kTimeSlack;
    if (!actionDue && !scheduledDue) break;
    // The 1e-9 margin treats rounding noise as a tie: a hold ending at 0.1 + 0.2 =
    // 0.30000000000000004 still goes before an action at 0.3.
    if (actionDue && (!scheduledDue || script_.actions[nextAction_].time < scheduled_.front().time - 1e-9)) {
      ScriptAction& a = script_.actions[nextAction_++];
      currentLine_ = a.line;
      reference_ = a.time;
      a.run(*this);
      reference_ = now_;
      currentLine_ = 0;
    } else {
      // Moved out and erased before it runs, because the step may call At, which inserts into
      // scheduled_.
      Scheduled s = std::move(scheduled_.front());
      scheduled_.erase(scheduled_.begin());
      RunScheduled(s);
    }
  }
}

void ScriptRunner::Press(Vec2 at, std::optional<int> finger, int mouseButton) {
  if (finger) {
    input_.InjectTouch(*finger, Touch::Phase::Began, at);
    return;
  }
  // A press where the mouse already is injects no movement.
  if (at != input_.MousePosition()) input_.InjectMouseMove(at);
  input_.InjectMouseButton(ButtonOf(mouseButton), true);
}

void ScriptRunner::Move(Vec2 at, std::optional<int> finger) {
  if (finger) {
    input_.InjectTouch(*finger, Touch::Phase::Moved, at);
    return;
  }
  input_.InjectMouseMove(at);
}

void ScriptRunner::Release(Vec2 at, std::optional<int> finger, int mouseButton) {
  if (finger) {
    input_.InjectTouch(*finger, Touch::Phase::Ended, at);
    return;
  }
  if (at != input_.MousePosition()) input_.InjectMouseMove(at);
  input_.InjectMouseButton(ButtonOf(mouseButton), false);
}

void ScriptRunner::Tap(Vec2 at, std::optional<int> finger) {
  Press(at, finger);
  NextFrame([at, finger](ScriptRunner& r) { r.Release(at, finger); });
}

// Call it from within a running action or step; outside one, the logged line is 0.
void ScriptRunner::Fail(const std::string& why) {
  Log::Error("script line " + std::to_string(CurrentLine()) + ": " + why);
  failed_ = true;
  Quit();
}

// Only sets flags, so steps already due this frame still run. Without a loop, the caller has to
// check QuitRequested.
void ScriptRunner::Quit() {
  quit_ = true;
  if (loop_) loop_->RequestQuit();
}

}  // namespace romp
