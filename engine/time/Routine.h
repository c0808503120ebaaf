#pragma once
// Resumable routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   Routine Blink() {
//     co_await WaitSeconds{0.5f};   // scaled game time
//     co_await WaitNextFrame{};
//     co_await WaitUntil{[this] { return ready; }};  // checked once per frame
//     co_await WaitEndOfFrame{};    // after drawing
//     co_await OtherRoutine();      // runs the other routine to its end first
//   }
//   StartRoutine(Blink());          // runs at once up to the first wait
//
// Member-function coroutines are safe. Never start a coroutine made from a temporary lambda: the
// lambda's captures die with the closure.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace romp {

class Behaviour;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame, Child };

// One running routine, owned by the scheduler.
struct RoutineState {
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  bool alive = true;     // false once stopped or finished
  bool running = false;  // inside resume(): destruction must wait
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;  // frame in which the wait began
  double resumeAt = 0.0;  // game time, for WaitSeconds
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> child;
  ~RoutineState();
};

// Refers to a running routine; reads as not running once it ends or is stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  std::shared_ptr<RoutineState> State() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct RoutineAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.Valid(); }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(Routine&& r) {
  return RoutineAwaiter{std::move(r)};
}

// Runs every routine of the scene manager.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  std::shared_ptr<RoutineState> Start(Behaviour* owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopOwner(const Behaviour* owner);
  // Resumes routines waiting for the next frame, seconds or a condition.
  void ResumeFramePass();
  // Resumes routines waiting for the end of the frame.
  void ResumeEndOfFramePass();
  size_t RunningCount() const;
  void Clear();
  // While set, routines whose owner it says is held are not resumed (a paused game); none: all run.
  void SetHeld(std::function<bool(const Behaviour*)> held) { held_ = std::move(held); }

 private:
  void Resume(RoutineState& s);
  void Sweep();
  std::vector<std::shared_ptr<RoutineState>> running_;
  std::function<bool(const Behaviour*)> held_;
  bool passing_ = false;
};

}  // namespace romp
