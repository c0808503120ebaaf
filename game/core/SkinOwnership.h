#pragma once
// What a skin needs to know of the saved record: whether the player owns it. The save manager derives
// from this (in place of Behaviour) and sets Instance when it claims the record; like every scene-bound
// Instance it reads as absent once its object is gone.
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class SkinOwnership : public Behaviour {
 public:
  // The owner of the live record, if one has claimed it.
  static Ref<SkinOwnership> Instance;

  // True when the record lists the skin with this stable id among the owned ones.
  virtual bool OwnsSkin(std::string_view id) const = 0;
};

}  // namespace romp
