#pragma once
// Scenery with some life in it, for any course to place: trees and flowers that sway, islands that
// bob far off, balloons, birds gliding in rings, and bunting and banners to dress the start and the
// goal. None of it has a collider, so no runner, ball, camera or bot's ray ever meets it: keep it out
// of the runners' way and the camera's (high, far, or beside the course). Every piece moves by its
// SceneryMotion; a piece's look and phase follow from its variant, never from the game's random source.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"

namespace romp {

class CourseKit;
class CourseLayout;
class SceneObject;

struct SceneryColours {
  Color leaves[3] = {Color::FromHex(0x8EDB9AFF), Color::FromHex(0xFFB7D5FF), Color::FromHex(0xA8E6FFFF)};
  Color trunk = Color::FromHex(0xC99A6EFF);
  Color flowers[3] = {Color::FromHex(0xFF7AA8FF), Color::FromHex(0xFFF07AFF), Color::FromHex(0xFFFFFFFF)};
  Color ground = Color::FromHex(0xC9F2C0FF);
  Color rock = Color::FromHex(0xB7A8E8FF);
};

// A round-crowned tree with its foot at foot, swaying from it; far off, it need cast no shadow.
SceneObject& SwayingTree(CourseKit& kit, const std::string& name, const Vec3& foot, float height,
                         const Color& leaves, const Color& trunk, int variant, SceneObject* parent = nullptr,
                         bool shadows = true);
// count flowers on stems round centre within radius, each nodding on its own.
SceneObject& FlowerPatch(CourseKit& kit, const std::string& name, const Vec3& centre, float radius, int count,
                         std::span<const Color> colours, int variant, SceneObject* parent = nullptr);
// An island of radius floating with its top at top, bobbing slowly, with trees and flowers on it.
SceneObject& BobbingIsland(CourseKit& kit, const std::string& name, const Vec3& top, float radius, int variant,
                           const SceneryColours& colours = {});
// A bunch of count balloons whose strings meet at at, bobbing and swaying together.
SceneObject& Balloons(CourseKit& kit, const std::string& name, const Vec3& at, int count,
                      std::span<const Color> colours, int variant);
// count birds gliding round centre on a ring of radius, flapping now and then.
SceneObject& Birds(CourseKit& kit, const std::string& name, const Vec3& centre, float radius, int count,
                   const Color& colour, int variant);
// A string of twenty pennants from one point to another at the same height, sagging 0.7 m in the
// middle and rocking in the wind; colours repeat along it.
SceneObject& Bunting(CourseKit& kit, const std::string& name, const Vec3& from, const Vec3& to,
                     std::span<const Color> colours, int variant);
// A pole of height standing at foot with a banner at its top waving about it.
SceneObject& Banner(CourseKit& kit, const std::string& name, const Vec3& foot, float height, const Color& pole,
                    const Color& cloth, int variant);
// Bunting over the start grid between two banners beside it, and under the bar of every goal arch,
// placed from what a kit recorded in layout.
void DressStartAndGoals(CourseKit& kit, const CourseLayout& layout, std::span<const Color> colours,
                        const Color& pole);

}  // namespace romp
