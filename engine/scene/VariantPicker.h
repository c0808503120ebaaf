#pragma once
// Decoration that differs from copy to copy: a list of looks, of which one is shown, drawn at random.
// A look is a child object (shown when picked, switched off otherwise) or a template that builds the
// look under the object when picked. Obstacle templates carry one so that copies of one hazard look
// different. The one global random source draws (one draw per pick), so a seeded run looks the same
// every time.
//
//   auto& picker = root.AddComponent<VariantPicker>();
//   picker.AddVariant(redArrow);                            // a child built by the recipe
//   picker.AddVariant(Template("Striped", BuildStriped));   // built on demand
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

namespace romp {

class VariantPicker : public Behaviour {
 public:
  // Pick when the object is created, so every copy of a template shows its own look. Whoever asks for
  // the pick itself (PickRandom) turns this off on its template, so a copy draws only once.
  bool pickOnCreate = true;

  // A child object as a look.
  void AddVariant(SceneObject& child);
  // A template as a look: built under this object when picked, destroyed when another look is picked.
  void AddVariant(Template look);
  int VariantCount() const { return static_cast<int>(variants_.size()); }

  // Shows a look drawn uniformly from those that can be shown (a destroyed child cannot) and hides the
  // others; returns its index, or -1 (drawing nothing) when there is none.
  int PickRandom();
  // Shows the look at index and hides the others; false (nothing changed) for an index out of range or
  // a destroyed child.
  bool Show(int index);
  // The index of the look shown; -1 before the first pick.
  int Current() const { return current_; }
  // The shown look's object: the child, or the root its template built; null when none is shown.
  SceneObject* CurrentObject() const;

  void OnCreate() override;

 private:
  struct Variant {
    Ref<SceneObject> child;  // set for a child look
    Template look;           // valid for a built look
  };
  bool Available(const Variant& v) const { return v.look.Valid() || static_cast<bool>(v.child); }

  std::vector<Variant> variants_;
  Ref<SceneObject> built_;  // what the shown template built
  int current_ = -1;
};

}  // namespace romp
