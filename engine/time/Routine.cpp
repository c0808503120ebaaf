/*
 * Runs coroutines step by step from the frame loop. Start takes the coroutine out of a Routine,
 * ties its promise to a RoutineState and resumes it at once; each wait then records in that state
 * what it waits for, and the two passes resume the entries that are ready. During a pass, Stop,
 * StopOwner and Resume only mark entries dead, and Sweep removes them afterwards. gActiveScheduler
 * is saved and restored around each run, so nested starts find the right scheduler.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/time/Time.h"

namespace romp {

void Routine::promise_type::unhandled_exception() {
  std::fputs("romp: error: a routine threw an exception\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying other keeps its destructor from destroying the same coroutine a second time.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The coroutine lives until the last shared_ptr to its state goes, which can be later than its
// removal from running_.
RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && s->alive;
}

namespace {
RoutineState& StateOf(Routine::Handle h) {
  return *h.promise().state;
}
void BeginWait(RoutineState& s, WaitKind kind) {
  s.wait = kind;
  // ResumeFramePass skips waits stamped with the current frame, so one begun in frame 10 is first
  // considered in frame 11, even a wait of zero seconds.
  s.waitFrame = Time::FrameCount();
}
}  // namespace

void WaitNextFrame::await_suspend(Routine::Handle h) const {
  BeginWait(StateOf(h), WaitKind::NextFrame);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  BeginWait(s, WaitKind::Seconds);
  s.resumeAt = Time::GameTime() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineState& s = StateOf(h);
  BeginWait(s, WaitKind::Until);
  s.condition = std::move(condition);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
  BeginWait(StateOf(h), WaitKind::EndOfFrame);
}

namespace {
// The scheduler whose routine is running; a routine that awaits another starts it there.
RoutineScheduler* gActiveScheduler = nullptr;
}  // namespace

bool RoutineAwaiter::await_suspend(Routine::Handle h) {
  RoutineState& parent = StateOf(h);
  // The child belongs to the same owner, so it ends with it.
  auto child_state = gActiveScheduler->Start(parent.owner, std::move(child));
  if (!child_state || !child_state->alive) return false;  // finished without waiting
  BeginWait(parent, WaitKind::Child);
  parent.child = std::move(child_state);
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.Valid()) return nullptr;
  auto s = std::make_shared<RoutineState>();
  s->handle = routine.Release();
  s->owner = owner;
  // Must be set before Resume, because the first co_await reaches the state through the promise.
  s->handle.promise().state = s.get();
  running_.push_back(s);
  RoutineScheduler* previous = gActiveScheduler;
  gActiveScheduler = this;
  Resume(*s);
  gActiveScheduler = previous;
  return s;
}

void RoutineScheduler::Resume(RoutineState& s) {
  // The old wait is cleared before resuming, since the coroutine writes its next one from inside
  // resume().
  s.wait = WaitKind::None;
  s.condition = nullptr;
  s.child.reset();
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.handle.done()) s.alive = false;
  // Sweep may drop the list's reference to s, so callers hold a shared_ptr of their own across
  // this call.
  if (!s.alive && !passing_) Sweep();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || !state->alive) return;
  state->alive = false;
  // A routine that stops itself is left for Resume to sweep once resume() has returned.
  if (!passing_ && !state->running) Sweep();
}

void RoutineScheduler::StopOwner(const Behaviour* owner) {
  bool any = false;
  for (auto& s : running_) {
    if (s->owner == owner && s->alive) {
      s->alive = false;
      any = true;
    }
  }
  if (any && !passing_) Sweep();
}

void RoutineScheduler::Sweep() {
  // A routine that stopped itself is still inside resume(); free its frame later.
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](const auto& s) { return !s->alive && !s->running; }),
                 running_.end());
}

void RoutineScheduler::ResumeFramePass() {
  RoutineScheduler* previous = gActiveScheduler;
  gActiveScheduler = this;
  passing_ = true;
  const int64_t frame = Time::FrameCount();
  const double now = Time::GameTime();
  // Routines started during the pass already ran to their first wait.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    // The copy keeps the state alive and stays valid if a resumed routine starts another and
    // running_ reallocates.
    std::shared_ptr<RoutineState> s = running_[i];
    if (!s->alive || s->waitFrame >= frame || (held_ && held_(s->owner))) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::Seconds:
        ready = now >= s->resumeAt;
        break;
      case WaitKind::Until:
        // An empty condition counts as met.
        ready = !s->condition || s->condition();
        break;
      case WaitKind::Child:
        // A child stands after its parent in running_, so one that ends during this pass releases
        // its parent in a later pass.
        ready = !s->child || !s->child->alive;
        break;
      case WaitKind::EndOfFrame:
      case WaitKind::None:
        break;
    }
    // alive is read again because the condition may have stopped its own routine.
    if (ready && s->alive) Resume(*s);
  }
  passing_ = false;
  gActiveScheduler = previous;
  Sweep();
}

void RoutineScheduler::ResumeEndOfFramePass() {
  RoutineScheduler* previous = gActiveScheduler;
  gActiveScheduler = this;
  passing_ = true;
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = running_[i];
    // Each entry is visited once, so a routine that waits for the end of the frame again is
    // resumed in the next pass, not this one.
    if (s->alive && s->wait == WaitKind::EndOfFrame && !(held_ && held_(s->owner))) Resume(*s);
  }
  passing_ = false;
  gActiveScheduler = previous;
  Sweep();
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(running_.begin(), running_.end(), [](const auto& s) { return s->alive; }));
}

void RoutineScheduler::Clear() {
  for (auto& s : running_) s->alive = false;
  // Entries inside resume() stay, as a coroutine must not be destroyed while it executes.
  running_.erase(std::remove_if(running_.begin(), running_.end(), [](const auto& s) { return !s->running; }),
                 running_.end());
}

}  // namespace romp
