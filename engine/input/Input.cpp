#include "engine/input/Input.h"

namespace romp {

Input& Input::Get() {
  static Input input;
  return input;
}

void Input::BeginFrame() {}
void Input::HandleSdlEvent(const SDL_Event&) {}

}  // namespace romp
