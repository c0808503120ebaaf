#pragma once
// Shows a whole number on the text of its object and rolls it to a new value instead of jumping:
// quickly at first, easing into the final value, with a little pop of the text when it lands.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class Text;

class CountUpText : public Behaviour {
 public:
  float duration = 0.9f;  // seconds a roll takes (real time, so a paused game still counts)
  float pop = 0.18f;      // how much bigger the text grows for an instant when it lands (factor - 1)

  // Shows value at once.
  void Show(int32_t value);
  // Rolls from the number shown now to value.
  void RollTo(int32_t value);
  // Rolls from one number to another.
  void RollFrom(int32_t from, int32_t to);

  int32_t Target() const { return to_; }
  int32_t Shown() const { return shown_; }
  bool IsRolling() const { return rolling_; }

  void OnUpdate() override;

 private:
  void Write(int32_t value);

  int32_t from_ = 0, to_ = 0, shown_ = 0;
  float elapsed_ = 0.0f;
  float popLeft_ = 0.0f;  // seconds of the landing pop still to play
  bool rolling_ = false;
  bool written_ = false;
};

}  // namespace romp
