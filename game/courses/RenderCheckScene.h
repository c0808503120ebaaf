#pragma once
// RenderCheck: a small island with every primitive shape, toon-lit and shadowed, capsule characters
// and every particle effect running, for a person or a test to look at the renderer. A test may rely
// on the objects named "Camera" (static) and "BigBox" (a 3 m box whose front and top face the light
// and whose +x side is turned away from it).
#include "engine/core/Types.h"
#include "engine/scene/Scene.h"

namespace romp {

// Builds the scene with the given number of characters (about ten primitives each).
void BuildRenderCheck(Scene& scene, int characters);
// A rounded capsule character of ten primitives standing on the ground at position, facing yaw
// degrees about +y (0 faces +z).
SceneObject& BuildCapsuleCharacter(Scene& scene, const Vec3& position, float yawDegrees, const Vec4& body,
                                   const Vec4& accent);

}  // namespace romp
