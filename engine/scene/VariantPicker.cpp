/*
 * Keeps at most one look showing by switching child looks on or off and by building template looks
 * on demand, with PickRandom choosing an index and Show making the change.
 */
#include "engine/scene/VariantPicker.h"

#include "engine/core/Random.h"

namespace romp {

void VariantPicker::AddVariant(SceneObject& child) {
  variants_.push_back({Ref<SceneObject>(&child), {}});
}

void VariantPicker::AddVariant(Template look) {
  variants_.push_back({nullptr, std::move(look)});
}

int VariantPicker::PickRandom() {
  std::vector<int> available;
  for (int i = 0; i < VariantCount(); ++i) {
    if (Available(variants_[static_cast<size_t>(i)])) available.push_back(i);
  }
  if (available.empty()) return -1;
  // Draws a position in the filtered list, not a variant index: with look 1 of 0, 1, 2 destroyed,
  // position 1 means look 2.
  const int pick = available[static_cast<size_t>(Random::Range(0, static_cast<int>(available.size())))];
  Show(pick);
  return pick;
}

bool VariantPicker::Show(int index) {
  if (index < 0 || index >= VariantCount() || !Available(variants_[static_cast<size_t>(index)])) return false;
  for (int i = 0; i < VariantCount(); ++i) {
    if (SceneObject* child = variants_[static_cast<size_t>(i)].child.Get()) child->SetActive(i == index);
  }
  // The old build goes at the end of the frame; hidden now so two looks never show together.
  if (SceneObject* old = built_.Get()) {
    old->SetActive(false);
    Destroy(old);
  }
  built_.Reset();
  const Variant& v = variants_[static_cast<size_t>(index)];
  // Picking the current template look again still replaces it with a fresh build.
  if (v.look.Valid()) built_ = &v.look.Instantiate(GetScene(), &Owner());
  current_ = index;
  return true;
}

SceneObject* VariantPicker::CurrentObject() const {
  if (current_ < 0) return nullptr;
  // Show clears built_ for a child look, so a live one belongs to the current index.
  if (SceneObject* b = built_.Get()) return b;
  return variants_[static_cast<size_t>(current_)].child.Get();
}

void VariantPicker::OnCreate() {
  if (pickOnCreate) PickRandom();
}

}  // namespace romp
