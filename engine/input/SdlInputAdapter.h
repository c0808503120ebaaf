#pragma once
// Turns SDL events into Input's injections; the only input code that talks to SDL. It owns the open
// game controllers and the map from SDL's finger ids to the game's small finger numbers.
#include <cstdint>
#include <map>
#include <utility>

#include "engine/input/Key.h"

union SDL_Event;

namespace romp {

class Input;

class SdlInputAdapter {
 public:
  explicit SdlInputAdapter(Input& input);
  ~SdlInputAdapter();
  SdlInputAdapter(const SdlInputAdapter&) = delete;
  SdlInputAdapter& operator=(const SdlInputAdapter&) = delete;

  void Handle(const SDL_Event& event);
  // Drops the finger map (the input state was reset); open controllers stay open.
  void Forget();

  // The key at an SDL scancode; Key::Unknown for keys the game has no name for.
  static Key KeyFromScancode(int scancode);
  // Relative mouse mode on or off; nothing happens while SDL video is not running.
  static void SetRelativeMouse(bool captured);
  // SDL text events on or off; nothing happens while SDL video is not running.
  static void SetTextInput(bool active);

 private:
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);

  Input& input_;
  std::map<std::pair<int64_t, int64_t>, int> fingers_;  // (touch device, SDL finger) -> finger id
  std::map<int, void*> controllers_;                    // instance id -> SDL_GameController
  bool controllersTried_ = false;
};

}  // namespace romp
