#pragma once
// The primitive meshes everything in the game is built from. Each shape is centred on its origin with
// +y up; sizes are in metres. Calls with equal arguments return the same shared mesh, so every object
// of one shape and size can be drawn in a single instanced call. All shapes but Plane are closed.
// The rounded ones carry coarser levels of detail (each with half the counts) for the renderer to
// draw when they are small on screen.
#include "engine/render/Mesh.h"

namespace romp {

class Primitives {
 public:
  // Flat-shaded box of the given edge lengths.
  static MeshPtr Box(Vec3 size = Vec3(1.0f));
  // Box whose edges and corners are rounded with the given radius (clamped to half the smallest edge);
  // segments per quarter circle of rounding.
  static MeshPtr RoundedBox(Vec3 size = Vec3(1.0f), float radius = 0.1f, int segments = 4);
  // Smooth sphere; segments around the y axis, rings from pole to pole.
  static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Cylinder with hemispherical ends along y; height is the whole length including both ends
  // (at least 2 x radius). rings per hemisphere.
  static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 6);
  // Smooth side, flat caps.
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Base of the given radius at -height/2, apex at +height/2.
  static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Six flat sides; radius from the axis to a corner, corners at 0, 60, ... degrees from +x.
  static MeshPtr HexPrism(float radius = 0.5f, float height = 1.0f);
  // Ring lying in the xz plane: majorRadius from the centre to the middle of the tube.
  static MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32,
                       int sides = 12);
  // Single-sided rectangle in the xz plane facing +y: width along x, depth along z.
  static MeshPtr Plane(float width = 1.0f, float depth = 1.0f);
};

}  // namespace romp
