/*
 * Builds floating groves from primitive meshes, with the parts parented to one object per grove so
 * that their offsets are measured from the centre of the islet's top. AddGroves hands each entry
 * of its list to AddGrove, where variant drives the count, angles, heights and colours. Nothing is
 * random: the same arguments give the same grove.
 */
#include "game/courses/CourseScenery.h"

#include <cmath>

#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"

namespace romp {

namespace {
constexpr Color kCrowns[] = {Color::FromHex(0x8EDB9AFF), Color::FromHex(0xFFB7D5FF),
                             Color::FromHex(0xA8E6FFFF), Color::FromHex(0xFFD98AFF)};
constexpr Color kFlowers[] = {Color::FromHex(0xFF7AA8FF), Color::FromHex(0xFFF07AFF),
                              Color::FromHex(0xFFFFFFFF), Color::FromHex(0xB59CFFFF)};
constexpr Color kTrunk = Color::FromHex(0xC99A6EFF);
constexpr Color kTop = Color::FromHex(0xC9F2C0FF);
constexpr Color kRock = Color::FromHex(0xB7A8E8FF);
}  // namespace

void AddGrove(CourseKit& kit, const std::string& name, const Vec3& top, float radius, int variant) {
  SceneObject& grove = kit.GetScene().CreateObject(name);
  grove.GetTransform().localPosition = top;
  // Each part keeps the camera out with a collider of its shape that nothing else meets.
  SceneObject& islet =
      kit.Visual("Top", Primitives::Cylinder(radius, 0.6f, 20), kTop, Vec3(0, -0.3f, 0), Vec3(0.0f), &grove);
  kit.CameraStop(islet).AddComponent<CylinderCollider>(radius, 0.6f);
  // Turned over to point down, its centre half its height below the islet's underside at -0.6, so
  // the two meet. Radius 3 gives a cone 3.6 high centred at -2.4.
  SceneObject& rock = kit.Visual("Rock", Primitives::Cone(radius * 0.85f, radius * 1.2f, 16), kRock,
                                 Vec3(0, -0.6f - 0.6f * radius, 0), Vec3(180.0f, 0, 0), &grove);
  kit.CameraStop(rock).AddComponent<ConvexHullCollider>(
      CourseKit::ConePoints(radius * 0.85f, radius * 1.2f, 16));

  // variant must not be negative, since its remainders also index the colour arrays. Variant 4
  // gives two trees.
  const int trees = 1 + variant % 3;
  for (int i = 0; i < trees; ++i) {
    const float angle = 2.4f * float(i + variant);
    const float out = trees == 1 ? 0.0f : 0.45f * radius;
    const Vec3 at(out * std::cos(angle), 0.0f, out * std::sin(angle));
    const float height = 1.4f + 0.5f * float((i + variant) % 3);
    SceneObject& trunk = kit.Visual("Trunk", Primitives::Cylinder(0.18f, height, 10), kTrunk,
                                    at + Vec3(0, 0.5f * height, 0), Vec3(0.0f), &grove);
    kit.CameraStop(trunk).AddComponent<CylinderCollider>(0.18f, height);
    const float crownRadius = 0.9f + 0.25f * float(i % 2);
    // The centre sits 0.5 above the trunk's end and the radius is at least 0.9, so that end stays
    // inside the crown.
    SceneObject& crown =
        kit.Visual("Crown", Primitives::Sphere(crownRadius, 14, 10), kCrowns[(variant + i) % 4],
                   at + Vec3(0, height + 0.5f, 0), Vec3(0.0f), &grove);
    kit.CameraStop(crown).AddComponent<SphereCollider>(crownRadius);
  }
  for (int i = 0; i < 6; ++i) {
    // 1.047 radians is about a sixth of a turn, so six flowers close the ring; variant only turns
    // it.
    const float angle = 1.047f * float(i) + 0.3f * float(variant);
    const Vec3 at(0.8f * radius * std::cos(angle), 0.12f, 0.8f * radius * std::sin(angle));
    SceneObject& flower = kit.Visual("Flower", Primitives::Sphere(0.14f, 8, 6), kFlowers[(i + variant) % 4],
                                     at, Vec3(0.0f), &grove);
    kit.CameraStop(flower).AddComponent<SphereCollider>(0.14f);
  }
}

void AddGroves(CourseKit& kit, std::span<const Vec4> groves, int firstVariant) {
  for (size_t i = 0; i < groves.size(); ++i) {
    AddGrove(kit, "Grove" + std::to_string(i + 1), Vec3(groves[i]), groves[i].w, int(i) + firstVariant);
  }
}

}  // namespace romp
