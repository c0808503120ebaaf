#include "game/characters/ReplayControls.h"

#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/MobileController.h"

namespace romp {

// Shared with the loop's frame time filter, which may outlive the object.
struct ReplayControls::Tape {
  std::shared_ptr<Replay> recording;
  std::shared_ptr<const Replay> playing;
  size_t next = 0;  // the frame to play next
  bool stopped = false;
  bool ranOut = false;  // every frame was played
  FrameLoop* loop = nullptr;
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

ReplayControls& Add(SceneManager& scenes) {
  return scenes.PersistentScene().CreateObject("ReplayControls").AddComponent<ReplayControls>();
}

}  // namespace

ReplayControls& ReplayControls::Record(SceneManager& scenes, FrameLoop& loop, std::shared_ptr<Replay> into) {
  auto tape = std::make_shared<Tape>();
  tape->recording = std::move(into);
  loop.SetFrameTimeFilter([tape](float measured) {
    if (tape->stopped) return measured;
    std::vector<ReplayFrame>& frames = tape->recording->frames;
    // Until the controls are looked at this frame (a frame without per-frame work never looks), they
    // stay as they were, short of a press.
    ReplayFrame f = frames.empty() ? ReplayFrame() : frames.back();
    f.frameTime = measured;
    f.jump = false;
    frames.push_back(f);
    return measured;
  });
  tape->loop = &loop;
  ReplayControls& controls = Add(scenes);
  controls.tape = tape;
  return controls;
}

ReplayControls& ReplayControls::Play(SceneManager& scenes, FrameLoop& loop, std::shared_ptr<const Replay> replay) {
  auto tape = std::make_shared<Tape>();
  tape->playing = std::move(replay);
  loop.SetFrameTimeFilter([tape](float measured) {
    if (tape->stopped) return measured;
    const std::vector<ReplayFrame>& frames = tape->playing->frames;
    if (tape->next >= frames.size()) {
      tape->stopped = tape->ranOut = true;
      return measured;
    }
    return frames[tape->next++].frameTime;
  });
  tape->loop = &loop;
  ReplayControls& controls = Add(scenes);
  controls.tape = tape;
  return controls;
}

void ReplayControls::OnUpdate() {
  if (!tape || tape->stopped) return;
  if (tape->recording) {
    if (!tape->recording->frames.empty()) {
      const float frameTime = tape->recording->frames.back().frameTime;
      tape->recording->frames.back() = Controls();
      tape->recording->frames.back().frameTime = frameTime;
    }
  } else if (tape->playing && tape->next > 0) {
    HoldControls(tape->playing->frames[tape->next - 1]);
  }
}

size_t ReplayControls::Frames() const {
  if (!tape) return 0;
  return tape->recording ? tape->recording->frames.size() : tape->next;
}

bool ReplayControls::Finished() const {
  return tape && tape->ranOut;
}

void ReplayControls::Stop() {
  if (!tape || tape->stopped) return;
  tape->stopped = true;
  if (tape->playing) HoldControls(ReplayFrame());  // let go, as a released stick would
  if (FrameLoop* loop = FrameLoop::Current(); loop && loop == tape->loop) loop->SetFrameTimeFilter(nullptr);
}

}  // namespace romp
