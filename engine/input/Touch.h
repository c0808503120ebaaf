#pragma once
// One finger on the screen as the game sees it in this frame.
#include <cstdint>

#include "engine/core/Types.h"

namespace romp {

struct Touch {
  enum class Phase : uint8_t {
    Began,       // the finger touched down in this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move since the last frame
    Ended,       // it was lifted in this frame (the touch is gone next frame)
    Cancelled,   // the system took it away in this frame (gone next frame)
  };

  int fingerId = 0;         // small number, unique among the current touches; reused after the touch ends
  Vec2 position{0.0f};      // pixels of the drawable, origin at the top-left corner, y down
  Vec2 deltaPosition{0.0f}; // pixels moved since the last frame (since touch-down in the Began frame)
  Phase phase = Phase::Began;
};

using TouchPhase = Touch::Phase;

}  // namespace romp
