/*
 * Turns a CourseWorld's settings into the look of a round: environment, sun, skyline and optional
 * dressing. MakeSkyline steps once round the horizon and asks Row for the far and near outline at
 * each azimuth; Row shapes them with Hash, RingNoise and TurnDelta. The shapes follow from the
 * skyline kind and seed alone, so a world keeps its horizon. Skyline azimuths are fractions of a
 * turn, outline heights radians.
 */
#include "game/courses/CourseWorlds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/scene/SceneObject.h"
#include "game/courses/CourseKit.h"
#include "game/courses/SceneryKit.h"

namespace romp {
namespace {

Color C(uint32_t hex) {
  return Color::FromHex(hex << 8 | 0xFF);
}

// What a course gives no world of its own gets, and what a course's world leaves out: a soft sky
// with drifting clouds over a sea of clouds.
CourseWorld Base() {
  CourseWorld w;
  EnvironmentLook& l = w.look;
  l.sunSize = 0.045f;
  l.sunGlow = 0.4f;
  l.cloudCover = 0.48f;
  l.cloudScale = 340.0f;
  l.sea = true;
  l.seaHeight = -55.0f;
  l.seaScale = 320.0f;
  l.seaFadeEnd = 1600.0f;
  l.fogStart = 30.0f;
  l.fogEnd = 170.0f;
  w.bunting = {C(0xFF8FB1), C(0xFFE27A), C(0x8FD3FF), C(0xA8EBB5), C(0xC7A8FF)};
  w.leaves = {C(0x8EDB9A), C(0xFFB7D5), C(0xA8E6FF)};
  w.flowers = {C(0xFF7AA8), C(0xFFF07A), C(0xFFFFFF), C(0xB59CFF)};
  w.balloonColours = {C(0xFF8FB1), C(0xFFD36B), C(0x8FD3FF), C(0xB79CFF), C(0x9EEBC0)};
  return w;
}

// --- Skylines ---------------------------------------------------------------------------------------

float Hash(uint32_t seed, int i) {
  uint32_t h = seed * 0x9E3779B1u ^ uint32_t(i + 7) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // 24 bits fit a float exactly, so the result stays below 1; a full 32-bit value could round up
  // to it.
  return float(h & 0xFFFFFFu) / float(0x1000000);
}

// Smooth noise round the circle: x in [0, 1) turns once; period cells.
float RingNoise(float x, int period, uint32_t seed) {
  const float p = x * float(period);
  const int i = int(std::floor(p));
  float f = p - float(i);
  f = f * f * (3.0f - 2.0f * f);
  // The wrapped indices blend the last cell back into the first, so no seam shows at x = 0. With
  // period 9 and x = 0.95, p is 8.55 and cell 8 blends towards cell 0.
  const float a = Hash(seed, (i % period + period) % period), b = Hash(seed, ((i + 1) % period + period) % period);
  return a + (b - a) * f;
}

// The angle between two azimuth fractions, in turns, -0.5..0.5.
float TurnDelta(float a, float b) {
  float d = a - b;
  // Dropping whole turns takes the short way round: 0.95 against 0.05 gives 0.9, then -0.1.
  d -= std::round(d);
  return d;
}

constexpr float kDeg = 0.0174533f;
constexpr float kBelow = -0.006f;  // a foot just under the horizon, lost in the haze there

void Row(const CourseWorld& w, int row, float x, float& top, float& bottom) {
  const uint32_t seed = w.skylineSeed * 31u + uint32_t(row) * 977u;
  const float scale = row == 0 ? 1.0f : 0.75f;  // the near row stands lower, the far one behind it taller
  bottom = kBelow;
  switch (w.skyline) {
    case CourseWorld::Skyline::Hills: {
      const float n = 0.6f * RingNoise(x, 9, seed) + 0.4f * RingNoise(x, 23, seed + 1);
      // Squaring n flattens the low ground and lets the high hills stand out: in the far row, n =
      // 0.5 gives about 2.4 degrees.
      top = (0.8f + 6.5f * n * n) * kDeg * scale;
      break;
    }
    case CourseWorld::Skyline::Peaks: {
      top = (0.5f + 1.2f * RingNoise(x, 31, seed)) * kDeg * scale;
      for (int i = 0; i < 14; ++i) {
        // The offsets 0, 50 and 90 keep the draws for place, height and width apart; more than 40
        // shapes would make them overlap.
        const float at = Hash(seed, i), height = (3.0f + 6.0f * Hash(seed, i + 50)) * scale;
        const float width = 0.012f + 0.02f * Hash(seed, i + 90);
        const float d = std::abs(TurnDelta(x, at)) / width;
        // Steep cones with softened tips.
        top = std::max(top, height * kDeg * std::max(0.0f, 1.0f - d - 0.15f * d * d) +
                                0.15f * kDeg * RingNoise(x, 211, seed + 3));
      }
      break;
    }
    case CourseWorld::Skyline::Towers: {
      top = (0.7f + 0.8f * RingNoise(x, 17, seed)) * kDeg * scale;  // the wall and roofs between
      // Three neighbours share i / 3 and so one centre, standing 0.012 of a turn apart; with 26
      // towers the last cluster has two.
      for (int i = 0; i < 26; ++i) {
        // Slim towers in clusters, each with a pointed roof a little wider than the tower.
        const float at = Hash(seed, i / 3) + 0.012f * float(i % 3) - 0.012f;
        const float height = (2.6f + 4.0f * Hash(seed, i + 50)) * scale;
        const float half = 0.0016f + 0.0014f * Hash(seed, i + 90);
        const float d = std::abs(TurnDelta(x, at));
        if (d < half) top = std::max(top, height * kDeg);
        const float eave = half * 1.4f;
        // The roof climbs from 0.3 degrees above the tower at the eave to 2.5 at its middle.
        if (d < eave) top = std::max(top, (height + 0.3f + 2.2f * (1.0f - d / eave)) * kDeg);
      }
      break;
    }
    case CourseWorld::Skyline::Mesas: {
      top = (0.4f + 0.6f * RingNoise(x, 13, seed)) * kDeg * scale;
      for (int i = 0; i < 9; ++i) {
        const float at = Hash(seed, i), height = (1.8f + 2.6f * Hash(seed, i + 50)) * scale;
        const float half = 0.015f + 0.03f * Hash(seed, i + 90);
        const float d = std::abs(TurnDelta(x, at));
        // half is at least 0.015, so the slopes, 0.006 wide, leave a flat middle.
        const float edge = std::clamp((half - d) / 0.006f, 0.0f, 1.0f);  // steep sides, flat top
        top = std::max(top, height * kDeg * edge * edge * (3.0f - 2.0f * edge));
      }
      break;
    }
    case CourseWorld::Skyline::Islands: {
      // Floating islands: a domed top over a pointed underside, standing in the air.
      top = -1.0f;
      // Both start below any island or hill; where none stands they stay equal and the span is
      // empty.
      bottom = -1.0f;
      for (int i = 0; i < 11; ++i) {
        const float at = Hash(seed, i), lift = (1.0f + 4.0f * Hash(seed, i + 50)) * kDeg * scale;
        const float half = 0.008f + 0.02f * Hash(seed, i + 90);
        const float d = std::abs(TurnDelta(x, at)) / half;
        if (d >= 1.0f) continue;
        // 6.2832 turns half into radians, to match lift: half = 0.02 gives a dome 0.015 high over
        // an underside 0.075 deep.
        const float t = lift + half * 6.2832f * 0.12f * std::sqrt(1.0f - d * d);
        const float b = lift - half * 6.2832f * 0.6f * (1.0f - d);
        // A sample holds one span, so bottom must come from the same island as top.
        if (t > top) {
          top = t;
          bottom = b;
        }
      }
      if (row == 0) {
        // Behind the islands, low hills on the horizon tie them to the sea.
        const float hill = (0.3f + 1.2f * RingNoise(x, 11, seed + 5)) * kDeg;
        if (hill > top) {
          top = hill;
          bottom = kBelow;
        }
      }
      break;
    }
  }
}

// Unit vector towards the sun: at elevation 0, azimuth 0 is +z and 90 is +x.
Vec3 SunDirection(float azimuth, float elevation) {
  const float a = azimuth * kDeg, e = elevation * kDeg;
  return Vec3(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));
}

}  // namespace

const CourseWorld& DefaultWorld() {
  static const CourseWorld world = Base();
  return world;
}

SceneryColours CourseWorld::IslandColours() const {
  SceneryColours colours;
  // Takes three at most; a shorter list leaves the other entries as SceneryColours sets them.
  for (size_t i = 0; i < 3 && i < leaves.size(); ++i) colours.leaves[i] = leaves[i];
  for (size_t i = 0; i < 3 && i < flowers.size(); ++i) colours.flowers[i] = flowers[i];
  colours.ground = islandGround;
  colours.rock = islandRock;
  return colours;
}

std::shared_ptr<const HorizonProfile> MakeSkyline(const CourseWorld& world) {
  auto profile = std::make_shared<HorizonProfile>();
  for (int i = 0; i < HorizonProfile::kSamples; ++i) {
    // x stops short of 1, which would be azimuth 0 again.
    const float x = float(i) / float(HorizonProfile::kSamples);
    HorizonProfile::Sample& s = profile->samples[size_t(i)];
    Row(world, 0, x, s.farTop, s.farBottom);
    Row(world, 1, x, s.nearTop, s.nearBottom);
  }
  profile->farColor = Vec3(world.skylineFar.ToVec4());
  profile->nearColor = Vec3(world.skylineNear.ToVec4());
  return profile;
}

void ApplyWorldLook(const CourseWorld& world, Environment& environment, DirectionalLight& sun) {
  environment.look = world.look;
  // Must follow the line above, which overwrites the whole look, horizon included.
  environment.look.horizon = MakeSkyline(world);
  // Negated because the light travels from the sun towards the ground.
  sun.GetTransform().localRotation = LookRotation(-SunDirection(world.sunAzimuth, world.sunElevation));
  sun.color = Vec3(world.sunColor.ToVec4());
  sun.intensity = world.sunIntensity;
}

void BuildWorldScenery(CourseKit& kit, const CourseWorld& world) {
  BuildWorldScenery(kit, world, kit.Layout());
}

void BuildWorldScenery(CourseKit& kit, const CourseWorld& world, const CourseLayout& layout) {
  if (world.dress) DressStartAndGoals(kit, layout, world.bunting, world.pole);
}

}  // namespace romp
