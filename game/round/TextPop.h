#pragma once
// Replays its object's property animator whenever a text changes, so a count or a counter pops on
// every new value.
#include <string>

#include "engine/animation/PropertyAnimator.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace romp {

class TextPop : public Behaviour {
 public:
  Ref<Text> text;                // the watched text
  Ref<PropertyAnimator> player;  // the pop; the first on this object when empty

  // After the round driver's routines have written this frame's texts.
  void OnLateUpdate() override;

 private:
  std::string shown;
  bool seen = false;
};

}  // namespace romp
