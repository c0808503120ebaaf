#pragma once
// A horizontal slider: a value between minValue and maxValue that a pointer sets by pressing or
// dragging along the control's rectangle (the track), and that the keys or the pad step by `step` while
// the control has the focus. The fill grows from the left edge to the value and the handle sits on it.
//
//   Slider& volume = object.AddComponent<Slider>();
//   volume.fillRect = &fill;  volume.handleRect = &handle;
//   volume.onValueChanged.AddListener([](float v) { ... });  // every change, while dragging too
//   volume.onCommit.AddListener([](float v) { ... });        // the change is over: lifted, or one step
#include "engine/scene/Object.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace romp {

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float step = 0.05f;             // one key or pad press, in value units
  bool wholeNumbers = false;      // values are rounded to whole numbers
  Ref<RectTransform> fillRect;    // a child stretched from the left edge to the value
  Ref<RectTransform> handleRect;  // a child whose centre sits at the value
  ActionList<float> onValueChanged;
  ActionList<float> onCommit;

  float Value() const { return value_; }
  // Clamped to the range (and rounded when wholeNumbers); the actions run only for a new value
  // when notify is set.
  void SetValue(float value, bool notify = true);
  // The value as a fraction of the range, 0..1.
  float NormalizedValue() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool HandlesDrag() const override { return true; }
  // Left and right step the value (and commit it); up and down are left to the focus.
  bool OnMove(Vec2 direction) override;
  void OnStart() override { UpdateVisuals(); }

 private:
  void SetFromPointer(Vec2 pixels);
  void UpdateVisuals();
  float value_ = 0.0f;
  bool dragging_ = false;
  float pressValue_ = 0.0f;
};

}  // namespace romp
