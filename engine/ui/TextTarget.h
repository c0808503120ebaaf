#pragma once
// Anything on a scene object that shows one text: the UI text component implements it, and so can a
// test's stand-in. Behaviours that only set a label's text (localisation) depend on this alone.
#include <string>

namespace romp {

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  // Replaces the shown text; it may hold the UI's colour markup, e.g. "<color=red>Error</color>".
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace romp
