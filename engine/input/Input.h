#pragma once
// The input state of this frame, gathered once per frame. (Filled in by the input module.)
union SDL_Event;

namespace romp {

class Input {
 public:
  static Input& Get();
  // Starts a new frame: this frame's edges and deltas begin empty.
  void BeginFrame();
  // Takes one platform event into this frame's state.
  void HandleSdlEvent(const SDL_Event& event);
};

}  // namespace romp
