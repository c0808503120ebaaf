#pragma once
// Wires the UI into a run: the event system on the loop's input hooks, the canvases on its draw
// hooks, and the "tap-ui" action of input scripts.
#include <memory>

namespace romp {

class EventSystem;
class FrameLoop;

class UiModule {
 public:
  // Adds the event system as an input hook (after the hooks already there: install the script
  // runner first so scripted pointers reach the UI in the same frame) and the drawing of every
  // canvas as a draw hook (after the renderer's 3D). The hooks keep the event system alive.
  // With draws false (a run whose renderer shows nothing), the canvases still lay out every frame, as
  // the pointer tests and the grids need, but build no screen vertices for a renderer to throw away.
  static std::shared_ptr<EventSystem> Install(FrameLoop& loop, bool draws = true);
  // Adds the script action "tap-ui <object/path>": taps the centre of the UI element at that path
  // of the active scene (else the persistent one), pressing in its frame and releasing in the next.
  // An unknown path or an object without a UI rectangle ends the run with a message naming the line.
  static void RegisterScriptActions();
};

}  // namespace romp
