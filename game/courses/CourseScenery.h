#pragma once
// Scenery beside a course: small floating groves (an islet with round trees and flowers) that give the
// void some depth. Looks only: nothing of them can be stood on, hit or seen by the bots' rays; only the
// camera meets them (see CourseKit::CameraStop).
#include <span>
#include <string>

#include "engine/core/Types.h"
#include "game/courses/CourseKit.h"

namespace romp {

// An islet of the given radius with its top centred on top, carrying trees (one to three) and a ring
// of flowers; variant picks one of a few arrangements and colours.
void AddGrove(CourseKit& kit, const std::string& name, const Vec3& top, float radius, int variant);
// Groves named Grove1, Grove2, ...: each (x, y, z) its top, w its radius; their variants count up
// from firstVariant.
void AddGroves(CourseKit& kit, std::span<const Vec4> groves, int firstVariant = 0);

}  // namespace romp
