#pragma once
// Levels of detail: a mesh small on screen is drawn from further down its chain of coarser meshes
// (Mesh::Coarser), as far as each one's error (how far its triangles stray from the smooth shape)
// stays within a pixel.
#include "engine/render/Mesh.h"

namespace romp::lod {

// Pixels an error may cover before a coarser level shows.
constexpr float kTolerancePixels = 1.0f;

// Pixels per metre at this distance from a perspective camera of vertical field of view fovY
// (radians) over viewHeight pixels; infinite at or behind the camera.
float PixelsPerMetre(float distance, float fovY, float viewHeight);
// The coarsest mesh of the chain whose error, at pixelsPerUnit pixels per unit of the mesh's own
// space, is within the tolerance or within the finest one's own.
const MeshPtr& Pick(const MeshPtr& mesh, float pixelsPerUnit);

}  // namespace romp::lod
