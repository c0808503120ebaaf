#include "game/characters/ReplayControls.h"

#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/MobileController.h"

namespace romp {

// Shared with the loop's frame time filter, which outlives the object.
struct ReplayControls::Tape {
  std::shared_ptr<Replay> recording;
  std::shared_ptr<const Replay> playing;
  std::function<void()> atStart;
  size_t frames = 0;  // recorded or played
  bool stopped = false;
  bool ranOut = false;  // a frame began after the last one
};

namespace {

ReplayFrame Controls() {
  ReplayFrame f;
  f.stick = Vec2(MobileController::Horizontal, MobileController::Vertical);
  f.camera = Vec2(MobileController::MouseHorizontal, MobileController::MouseVertical);
  f.jump = MobileController::Jump;
  return f;
}

void HoldControls(const ReplayFrame& f) {
  MobileController::Horizontal = f.stick.x;
  MobileController::Vertical = f.stick.y;
  MobileController::MouseHorizontal = f.camera.x;
  MobileController::MouseVertical = f.camera.y;
  MobileController::Jump = f.jump;
}

// The tape's frame time for this frame, after whatever filter the loop had already.
float Filter(FrameLoop& loop, ReplayControls::Tape& tape, float measured) {
  if (tape.stopped) return measured;
  // A paused frame runs no game time and none of the runners: it is neither recorded nor played.
  if (loop.Scenes().PauseRequested()) return measured;
  if (tape.frames == 0 && tape.atStart) tape.atStart();
  if (tape.recording) {
    std::vector<ReplayFrame>& frames = tape.recording->frames;
    // Until the controls are looked at in this frame, they stay as they were, short of a press.
    ReplayFrame f = frames.empty() ? ReplayFrame() : frames.back();
    f.frameTime = measured;
    f.jump = false;
    frames.push_back(f);
    ++tape.frames;
    return measured;
  }
  const std::vector<ReplayFrame>& frames = tape.playing->frames;
  if (tape.frames >= frames.size()) {
    tape.stopped = tape.ranOut = true;
    return measured;
  }
  return frames[tape.frames++].frameTime;
}

// The loop's one frame time filter: every tape still going, in the order they began, each given the
// time the one before decided, so that a round recorded for watching again inside a recorded run takes
// the run's frame times. Stopped tapes drop out, so a long run does not pile them up.
struct TapeChain {
  FrameLoop* loop = nullptr;
  FrameLoop::FrameTimeFilter before;  // a filter that was there first, if any
  std::shared_ptr<std::vector<std::shared_ptr<ReplayControls::Tape>>> tapes;

  float operator()(float measured) const {
    float dt = before ? before(measured) : measured;
    for (const auto& tape : *tapes) dt = Filter(*loop, *tape, dt);
    std::erase_if(*tapes, [](const auto& tape) { return tape->stopped; });
    return dt;
  }
};

ReplayControls& Install(SceneManager& scenes, FrameLoop& loop, std::shared_ptr<ReplayControls::Tape> tape) {
  if (const TapeChain* chain = loop.GetFrameTimeFilter().target<TapeChain>()) {
    chain->tapes->push_back(std::move(tape));
  } else {
    TapeChain fresh{&loop, loop.GetFrameTimeFilter(),
                    std::make_shared<std::vector<std::shared_ptr<ReplayControls::Tape>>>()};
    fresh.tapes->push_back(std::move(tape));
    loop.SetFrameTimeFilter(std::move(fresh));
  }
  return scenes.PersistentScene().CreateObject("ReplayControls").AddComponent<ReplayControls>();
}

}  // namespace

ReplayControls& ReplayControls::Record(SceneManager& scenes, FrameLoop& loop, std::shared_ptr<Replay> into,
                                       std::function<void()> atStart) {
  auto tape = std::make_shared<Tape>();
  tape->recording = std::move(into);
  tape->atStart = std::move(atStart);
  ReplayControls& controls = Install(scenes, loop, tape);
  controls.tape = tape;
  return controls;
}

ReplayControls& ReplayControls::Play(SceneManager& scenes, FrameLoop& loop,
                                     std::shared_ptr<const Replay> replay, std::function<void()> atStart) {
  auto tape = std::make_shared<Tape>();
  tape->playing = std::move(replay);
  tape->atStart = std::move(atStart);
  ReplayControls& controls = Install(scenes, loop, tape);
  controls.tape = tape;
  return controls;
}

void ReplayControls::OnUpdate() {
  if (!tape || tape->stopped || tape->frames == 0) return;
  if (tape->recording) {
    ReplayFrame& f = tape->recording->frames.back();
    const float frameTime = f.frameTime;
    f = Controls();
    f.frameTime = frameTime;
  } else if (tape->playing) {
    HoldControls(tape->playing->frames[tape->frames - 1]);
  }
}

size_t ReplayControls::Frames() const {
  return tape ? tape->frames : 0;
}

bool ReplayControls::Finished() const {
  return tape && tape->ranOut;
}

void ReplayControls::Stop() {
  if (!tape || tape->stopped) return;
  tape->stopped = true;
  if (tape->playing) HoldControls(ReplayFrame());  // let go, as a released stick would
  // The loop's filter lets go of it at the start of the next frame.
  tape->recording.reset();
  tape->playing.reset();
  tape->atStart = nullptr;
}

}  // namespace romp
