#pragma once
// Turns SDL events into Input's injections; the only input code that talks to SDL. It owns the open
// game controllers and the map from SDL's finger ids to the game's small finger numbers, and carries
// out the input state's mouse capture and text entry requests.
#include <cstdint>
#include <map>
#include <utility>

#include "engine/input/InputDevices.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace romp {

class Input;

class SdlInputAdapter : public InputDevices {
 public:
  explicit SdlInputAdapter(Input& input);
  ~SdlInputAdapter() override;
  SdlInputAdapter(const SdlInputAdapter&) = delete;
  SdlInputAdapter& operator=(const SdlInputAdapter&) = delete;

  void Handle(const SDL_Event& event);
  // Drops the finger map (the input state was reset); open controllers stay open.
  void Forget() override;

  // The key at an SDL scancode; Key::Unknown for keys the game has no name for.
  static Key KeyFromScancode(int scancode);
  // Relative mouse mode on or off; nothing happens while SDL video is not running.
  void SetRelativeMouse(bool captured) override;
  // SDL text events on or off; nothing happens while SDL video is not running.
  void SetTextInput(bool active) override;

 private:
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);

  Input& input_;
  std::map<std::pair<int64_t, int64_t>, int> fingers_;  // (touch device, SDL finger) -> finger id
  std::map<int, void*> controllers_;                    // instance id -> SDL_GameController
  bool controllersTried_ = false;
};

}  // namespace romp
