/*
 * Each update moves a roll along an ease-out curve, writes the rounded number, then sets the
 * object's scale for the landing pop. RollFrom only prepares that state. Every number reaches the
 * text through Write, which skips repeats.
 */
#include "game/menu/CountUpText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace romp {
namespace {
constexpr float kPopTime = 0.18f;
}

void CountUpText::Write(int32_t value) {
  // shown_ starts at 0, so written_ is what lets a first 0 through.
  if (written_ && value == shown_) return;
  shown_ = value;
  written_ = true;
  if (Text* text = Owner().GetComponent<Text>()) text->SetText(std::to_string(value));
}

void CountUpText::Show(int32_t value) {
  rolling_ = false;
  from_ = to_ = value;
  Write(value);
}

void CountUpText::RollTo(int32_t value) {
  RollFrom(written_ ? shown_ : value, value);
}

void CountUpText::RollFrom(int32_t from, int32_t to) {
  from_ = from;
  to_ = to;
  elapsed_ = 0.0f;
  rolling_ = from != to && duration > 0.0f;
  Write(rolling_ ? from : to);
  if (!rolling_) popLeft_ = from != to ? kPopTime : 0.0f;
}

void CountUpText::OnUpdate() {
  const float dt = Time::UnscaledDeltaTime();
  if (rolling_) {
    elapsed_ += dt;
    const float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    // Halfway in time, t = 0.5 gives 1 - 0.125 = 0.875, so a roll from 0 to 100 already shows 88.
    const float eased = 1.0f - std::pow(1.0f - t, 3.0f);
    const double value = double(from_) + (double(to_) - double(from_)) * double(eased);
    Write(t >= 1.0f ? to_ : static_cast<int32_t>(std::lround(value)));
    if (t >= 1.0f) {
      rolling_ = false;
      popLeft_ = kPopTime;
    }
  }
  float scale = 1.0f;
  if (popLeft_ > 0.0f) {
    popLeft_ = std::max(popLeft_ - dt, 0.0f);
    scale += pop * std::sin(3.14159265f * (1.0f - popLeft_ / kPopTime));
  }
  Owner().GetTransform().localScale = Vec3(scale, scale, 1.0f);
}

}  // namespace romp
