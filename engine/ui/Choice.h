#pragma once
// One of a list of options, shown in its label: a click on the right part or on the middle, Enter or
// the pad's confirm button turns to the next option, a click on the left third to the one before; left
// and right, while it has the focus, turn back and forth. Turning wraps round at either end.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextTarget.h"

namespace romp {

class Choice : public Button {
 public:
  std::vector<std::string> options;  // the texts shown, in order
  Ref<TextTarget> label;             // where the chosen option's text goes
  ActionList<int> onValueChanged;    // the new index

  int Index() const { return index_; }
  // Clamped to the options; the actions run only for a change, and only when notify is set.
  void SetIndex(int index, bool notify = true);
  // Sets the texts (a new language) and shows the chosen one again.
  void SetOptions(std::vector<std::string> texts);

  void Press() override;
  void OnPointerClick(const PointerEvent& e) override;
  bool OnMove(Vec2 direction) override;
  void OnStart() override { UpdateLabel(); }

 private:
  void Turn(int by);
  void UpdateLabel();
  int index_ = 0;
};

}  // namespace romp
