#pragma once
// CharacterSandbox: one character on a floor, trying on every skin in turn, with a camera and a light,
// for a person to look at and for tests to run. A test may rely on the root object "Character" (see
// FindCharacterParts) with its SkinCycler, and on "Floor", whose top is at y = 0.
#include "engine/scene/Scene.h"

namespace romp {

// Builds the sandbox; each skin is worn for skinSeconds.
void BuildCharacterSandbox(Scene& scene, float skinSeconds = 1.5f);
// A static pastel floor with its top at y = 0 centred on the given point (m).
SceneObject& BuildShowFloor(Scene& scene, const Vec3& centre, const Vec3& size, const Vec4& color);

}  // namespace romp
