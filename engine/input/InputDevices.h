#pragma once
// What the input state asks of the machine's own input devices. The window platform's adapter answers;
// a headless run has none, and the requests only change the input state.
namespace romp {

class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // The mouse held by the game (relative motion, no pointer) or free.
  virtual void SetRelativeMouse(bool captured) = 0;
  // Text entry events on or off.
  virtual void SetTextInput(bool active) = 0;
  // The input state was reset: drop per-device bookkeeping such as the map of finger ids.
  virtual void Forget() = 0;
};

}  // namespace romp
