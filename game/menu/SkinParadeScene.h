#pragma once
// SkinParade: one character per catalogue skin, lined up on three steps facing the camera, with every
// skin's menu icon in a strip across the top of the screen, for a person to compare the looks.
#include "engine/scene/Scene.h"

namespace romp {

void BuildSkinParade(Scene& scene);

}  // namespace romp
