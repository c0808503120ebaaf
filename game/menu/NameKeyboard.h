#pragma once
// Typing a name with a pad: a grid of letter keys, a case key, space, delete and done, moved through
// like any page. Each key edits the field at once (within its limit); done, or the pad's back button,
// ends the edit as Enter does on a keyboard.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace romp {

class NameKeyboard : public Behaviour {
 public:
  Ref<SceneObject> page;               // shown while typing
  std::vector<Ref<Button>> letterKeys;  // each labelled with its letter, in either case
  Ref<Button> caseKey, spaceKey, deleteKey, doneKey;

  // Shows the keys for the field, capitals first.
  void Open(InputField& field);
  bool IsOpen() const;
  // The edits the keys make.
  void Type(const std::string& characters);
  void Erase();
  void ToggleCase();
  // Hides the keys and ends the edit (the field's end-of-edit actions run).
  void Done();

  bool Upper() const { return upper_; }

  // A field that went away under the keys (its card closed by a pointer) ends the edit.
  void OnUpdate() override;

 private:
  void Relabel();
  Ref<InputField> field_;
  bool upper_ = true;
};

}  // namespace romp
