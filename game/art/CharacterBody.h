#pragma once
// The measurements of the one character body every skin is drawn on. The character stands with its
// origin at its feet, faces +z with +y up, and every limb pivots at its joint and hangs along -y.
// Bone positions are local to the parent bone named in each line.
#include "engine/core/Types.h"

namespace romp {

struct CharacterBody {
  // Main collider: a capsule round the whole character (m).
  static constexpr float kColliderRadius = 0.35f;
  static constexpr float kColliderHeight = 1.06f;  // total length, feet to crown

  // The bean: a capsule of this radius and total length standing on the Body bone's origin (m).
  static constexpr float kBodyRadius = 0.36f;
  static constexpr float kBodyLength = 0.86f;

  static constexpr float kUpperArmLength = 0.15f;  // shoulder to elbow (m)
  static constexpr float kLegLength = 0.32f;       // hip to sole (m)
  static constexpr float kArmTilt = 12.0f;         // degrees the arms hang out from the sides at rest

  static Vec3 BodyPosition() { return Vec3(0.0f, 0.20f, 0.0f); }  // root: the bean's bottom
  // Body: the centre of the bean's upper dome, so a turning head keeps its face on the body's surface.
  static Vec3 HeadPosition() { return Vec3(0.0f, kBodyLength - kBodyRadius, 0.0f); }
  static Vec3 EyesPosition() { return Vec3(0.0f, 0.04f, 0.0f); }  // head: the height of the eye centres
  // Body, right side (+x); the left one is mirrored.
  static Vec3 ArmPosition(float side) { return Vec3(side * 0.34f, 0.42f, 0.0f); }
  static Vec3 ForeArmPosition() { return Vec3(0.0f, -kUpperArmLength, 0.0f); }       // upper arm
  static Vec3 LegPosition(float side) { return Vec3(side * 0.16f, 0.12f, 0.0f); }    // body
  static Vec3 TailPosition() { return Vec3(0.0f, 0.24f, -0.33f); }                   // body
  static Vec3 EarPosition(float side) { return Vec3(side * 0.19f, 0.26f, -0.02f); }  // head
  static Vec3 GroundCheckPosition() { return Vec3(0.0f, 0.1f, 0.0f); }               // root

  // Where the face looks out: a point on the head dome (head space) in the given direction.
  static Vec3 OnHead(const Vec3& direction, float lift = 0.0f) {
    return glm::normalize(direction) * (kBodyRadius + lift);
  }
};

}  // namespace romp
