#pragma once
// Anything on a scene object that shows one text: the UI text component implements it, and so can a
// test's stand-in. Behaviours that only set a label's text (localisation) depend on this alone.
#include <memory>
#include <string>

#include "engine/core/Assert.h"
#include "engine/scene/Object.h"

namespace romp {

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  // Replaces the shown text; it may hold the UI's colour markup, e.g. "<color=red>Error</color>".
  virtual void SetText(const std::string& text) = 0;
};

// A Ref<TextTarget> watches the component that implements it.
inline std::shared_ptr<LifeToken> LifeTokenOf(const TextTarget& target) {
  const auto* object = dynamic_cast<const Object*>(&target);
  ROMP_ASSERT(object != nullptr, "a text target must be a component to be referenced");
  return object ? object->Token() : nullptr;
}

}  // namespace romp
