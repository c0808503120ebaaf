#pragma once
// The settings page on its own, open over a sky, with the keyboard and pad focus on it: to look at and
// to test on. Its back control closes it; the button left behind opens it again.
#include "engine/scene/Scene.h"

namespace romp {

inline constexpr const char* kSettingsCheckCanvas = "SettingsCheckCanvas";

void BuildSettingsCheck(Scene& scene);

}  // namespace romp
