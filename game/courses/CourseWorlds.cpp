#include "game/courses/CourseWorlds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/courses/CourseKit.h"
#include "game/courses/SceneryKit.h"

namespace romp {
namespace {

Vec3 Rgb(uint32_t hex) {
  return Vec3(Color::FromHex(hex << 8 | 0xFF).ToVec4());
}

Color C(uint32_t hex) {
  return Color::FromHex(hex << 8 | 0xFF);
}

// What every course shares: a soft sky with drifting clouds over a sea of clouds.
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

std::vector<CourseWorld> MakeWorlds() {
  std::vector<CourseWorld> all;

  // A bright late morning over green hills.
  CourseWorld meadow = Base();
  meadow.scene = "BumbleMeadow";
  meadow.look.skyTop = Rgb(0x6FB2F2);
  meadow.look.skyHorizon = Rgb(0xD2EAFF);
  meadow.look.skyBottom = Rgb(0xB8D4F5);
  meadow.look.fogColor = Rgb(0xC9E2FB);
  meadow.look.ambientSky = Rgb(0x9CA6DC);
  meadow.sunAzimuth = -35.0f;
  meadow.sunElevation = 52.0f;
  meadow.skyline = CourseWorld::Skyline::Hills;
  meadow.skylineFar = C(0xBFD9E8);
  meadow.skylineNear = C(0x9FD4B4);
  meadow.skylineSeed = 3;
  all.push_back(meadow);

  // Spring noon, minty, with more clouds and rounder hills.
  CourseWorld clover = Base();
  clover.scene = "CloverCrossing";
  clover.look.skyTop = Rgb(0x62C0E0);
  clover.look.skyHorizon = Rgb(0xD5F5EE);
  clover.look.skyBottom = Rgb(0xB6E6DE);
  clover.look.fogColor = Rgb(0xC8EEE6);
  clover.look.cloudCover = 0.55f;
  clover.look.seaShade = Rgb(0xC4E3E6);
  clover.sunAzimuth = 25.0f;
  clover.sunElevation = 62.0f;
  clover.skyline = CourseWorld::Skyline::Hills;
  clover.skylineFar = C(0xB5DDD6);
  clover.skylineNear = C(0x8DD69E);
  clover.skylineSeed = 11;
  clover.leaves = {C(0x7FD68A), C(0xB8EE9A), C(0xFFF0A0)};
  clover.bunting = {C(0x7FD68A), C(0xFFFFFF), C(0xFFE27A)};
  clover.islandGround = C(0xB8EFB0);
  all.push_back(clover);

  // A warm tropical afternoon among floating islands.
  CourseWorld wobble = Base();
  wobble.scene = "WobbleIsles";
  wobble.look.skyTop = Rgb(0x4FC3E8);
  wobble.look.skyHorizon = Rgb(0xCFF6FA);
  wobble.look.skyBottom = Rgb(0xA8E5EF);
  wobble.look.fogColor = Rgb(0xC2EDF3);
  wobble.look.seaColor = Rgb(0xF2FFFD);
  wobble.look.seaShade = Rgb(0xA9DDE6);
  wobble.look.cloudCover = 0.35f;
  wobble.sunColor = C(0xFFF1DA);
  wobble.sunAzimuth = 55.0f;
  wobble.sunElevation = 45.0f;
  wobble.skyline = CourseWorld::Skyline::Islands;
  wobble.skylineFar = C(0xB4DCE6);
  wobble.skylineNear = C(0x93CDB8);
  wobble.skylineSeed = 5;
  wobble.islands = 9;
  wobble.leaves = {C(0x6FD8A8), C(0xFFC1DA), C(0xFFE08A)};
  wobble.bunting = {C(0x4FC3E8), C(0xFFB35C), C(0xFFFFFF), C(0xFF8FB1)};
  all.push_back(wobble);

  // A crisp alpine morning: pale lilac sky over peaks rising from the clouds.
  CourseWorld whirl = Base();
  whirl.scene = "WhirlSummit";
  whirl.look.skyTop = Rgb(0x8AA8EC);
  whirl.look.skyHorizon = Rgb(0xE6E4FA);
  whirl.look.skyBottom = Rgb(0xCBCBF0);
  whirl.look.fogColor = Rgb(0xDCDDF6);
  whirl.look.ambientSky = Rgb(0xA3A6E0);
  whirl.look.cloudCover = 0.3f;
  whirl.look.seaShade = Rgb(0xC9C9EE);
  whirl.sunColor = C(0xFFF4F0);
  whirl.sunAzimuth = -60.0f;
  whirl.sunElevation = 38.0f;
  whirl.skyline = CourseWorld::Skyline::Peaks;
  whirl.skylineFar = C(0xD0D3F3);
  whirl.skylineNear = C(0xB3B8E6);
  whirl.skylineSeed = 7;
  whirl.flocks = 3;
  whirl.leaves = {C(0x8FD3B0), C(0xC9E8FF), C(0xE0D0FF)};
  whirl.bunting = {C(0x8AA8EC), C(0xFFFFFF), C(0xFF8FB1)};
  whirl.islandGround = C(0xE4F2FF);
  all.push_back(whirl);

  // A golden afternoon by a castle town.
  CourseWorld doors = Base();
  doors.scene = "DoorRush";
  doors.look.skyTop = Rgb(0x7FB4F0);
  doors.look.skyHorizon = Rgb(0xFFEBC9);
  doors.look.skyBottom = Rgb(0xF3DCC0);
  doors.look.fogColor = Rgb(0xF8E6CF);
  doors.look.ambientSky = Rgb(0xB0A8D8);
  doors.look.cloudColor = Rgb(0xFFF8EE);
  doors.look.cloudShade = Rgb(0xF1D6C8);
  doors.look.seaShade = Rgb(0xF0D6C6);
  doors.sunColor = C(0xFFEBCF);
  doors.sunAzimuth = 40.0f;
  doors.sunElevation = 36.0f;
  doors.skyline = CourseWorld::Skyline::Towers;
  doors.skylineFar = C(0xE8CFD8);
  doors.skylineNear = C(0xC9B3DE);
  doors.skylineSeed = 2;
  doors.bunting = {C(0xFFB35C), C(0xFF8FA3), C(0xFFE58F), C(0xB7A8E8)};
  doors.leaves = {C(0xA8DB8E), C(0xFFC9A8), C(0xFFE58F)};
  all.push_back(doors);

  // Dusk: a pink and lilac sky with the sun low behind towers on mesas.
  CourseWorld guess = Base();
  guess.scene = "GuessBlock";
  guess.look.skyTop = Rgb(0x9A8AE0);
  guess.look.skyHorizon = Rgb(0xFFD3DC);
  guess.look.skyBottom = Rgb(0xE9C2DE);
  guess.look.fogColor = Rgb(0xF2CFE0);
  guess.look.ambientSky = Rgb(0xB59CE0);
  guess.look.ambientGround = Rgb(0x9E86B0);
  guess.look.cloudColor = Rgb(0xFFEAF2);
  guess.look.cloudShade = Rgb(0xD9B9E6);
  guess.look.seaColor = Rgb(0xFFEFF6);
  guess.look.seaShade = Rgb(0xD8B8E0);
  guess.look.sunGlow = 0.55f;
  guess.sunColor = C(0xFFE2D2);
  guess.sunAzimuth = 28.0f;
  guess.sunElevation = 22.0f;
  guess.skyline = CourseWorld::Skyline::Mesas;
  guess.skylineFar = C(0xE2BEDC);
  guess.skylineNear = C(0xBFA2D8);
  guess.skylineSeed = 9;
  guess.bunting = {C(0xFFE58F), C(0xB7A8E8), C(0xFF8FB1), C(0xFFFFFF)};
  guess.leaves = {C(0xC7A8FF), C(0xFFB7D5), C(0x9EEBC0)};
  guess.islandGround = C(0xE8D8FF);
  guess.birds = C(0xFFF2F8);
  all.push_back(guess);

  // Sunset over the sea forts: coral horizon, the sun low at one side.
  CourseWorld cannon = Base();
  cannon.scene = "CannonCauseway";
  cannon.look.skyTop = Rgb(0x7E9BE6);
  cannon.look.skyHorizon = Rgb(0xFFD9BE);
  cannon.look.skyBottom = Rgb(0xF6C9B8);
  cannon.look.fogColor = Rgb(0xFAD7C4);
  cannon.look.ambientSky = Rgb(0xB8A0D6);
  cannon.look.cloudColor = Rgb(0xFFF1E6);
  cannon.look.cloudShade = Rgb(0xF4C0B8);
  cannon.look.cloudCover = 0.5f;
  cannon.look.seaColor = Rgb(0xFFF3EA);
  cannon.look.seaShade = Rgb(0xF0C2BC);
  cannon.look.sunGlow = 0.6f;
  cannon.sunColor = C(0xFFDCC0);
  cannon.sunAzimuth = -28.0f;
  cannon.sunElevation = 21.0f;
  cannon.skyline = CourseWorld::Skyline::Towers;
  cannon.skylineFar = C(0xF0C8C8);
  cannon.skylineNear = C(0xC9A6C8);
  cannon.skylineSeed = 13;
  cannon.bunting = {C(0xFF5A3D), C(0xFFFFFF), C(0x8FD3FF), C(0xFFE58F)};
  cannon.leaves = {C(0xFFB7A8), C(0xA8E6C8), C(0xFFE08A)};
  cannon.balloons = 6;
  all.push_back(cannon);

  all.push_back(Base());  // the default, for any other course
  return all;
}

// --- Skylines ---------------------------------------------------------------------------------------

float Hash(uint32_t seed, int i) {
  uint32_t h = seed * 0x9E3779B1u ^ uint32_t(i + 7) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return float(h & 0xFFFFFFu) / float(0x1000000);
}

// Smooth noise round the circle: x in [0, 1) turns once; period cells.
float RingNoise(float x, int period, uint32_t seed) {
  const float p = x * float(period);
  const int i = int(std::floor(p));
  float f = p - float(i);
  f = f * f * (3.0f - 2.0f * f);
  const float a = Hash(seed, (i % period + period) % period), b = Hash(seed, ((i + 1) % period + period) % period);
  return a + (b - a) * f;
}

// The angle between two azimuth fractions, in turns, -0.5..0.5.
float TurnDelta(float a, float b) {
  float d = a - b;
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
      top = (0.8f + 6.5f * n * n) * kDeg * scale;
      break;
    }
    case CourseWorld::Skyline::Peaks: {
      top = (0.5f + 1.2f * RingNoise(x, 31, seed)) * kDeg * scale;
      for (int i = 0; i < 14; ++i) {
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
      for (int i = 0; i < 26; ++i) {
        // Slim towers in clusters, each with a pointed roof a little wider than the tower.
        const float at = Hash(seed, i / 3) + 0.012f * float(i % 3) - 0.012f;
        const float height = (2.6f + 4.0f * Hash(seed, i + 50)) * scale;
        const float half = 0.0016f + 0.0014f * Hash(seed, i + 90);
        const float d = std::abs(TurnDelta(x, at));
        if (d < half) top = std::max(top, height * kDeg);
        const float eave = half * 1.4f;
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
        const float edge = std::clamp((half - d) / 0.006f, 0.0f, 1.0f);  // steep sides, flat top
        top = std::max(top, height * kDeg * edge * edge * (3.0f - 2.0f * edge));
      }
      break;
    }
    case CourseWorld::Skyline::Islands: {
      // Floating islands: a domed top over a pointed underside, standing in the air.
      top = -1.0f;
      bottom = -1.0f;
      for (int i = 0; i < 11; ++i) {
        const float at = Hash(seed, i), lift = (1.0f + 4.0f * Hash(seed, i + 50)) * kDeg * scale;
        const float half = 0.008f + 0.02f * Hash(seed, i + 90);
        const float d = std::abs(TurnDelta(x, at)) / half;
        if (d >= 1.0f) continue;
        const float t = lift + half * 6.2832f * 0.12f * std::sqrt(1.0f - d * d);
        const float b = lift - half * 6.2832f * 0.6f * (1.0f - d);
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

Vec3 SunDirection(float azimuth, float elevation) {
  const float a = azimuth * kDeg, e = elevation * kDeg;
  return Vec3(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));
}

struct Bounds {
  Vec3 min{0.0f}, max{0.0f};
  bool any = false;
  void Add(const Vec3& p) {
    min = any ? glm::min(min, p) : p;
    max = any ? glm::max(max, p) : p;
    any = true;
  }
};

}  // namespace

const std::vector<CourseWorld>& CourseWorlds() {
  static const std::vector<CourseWorld> worlds = MakeWorlds();
  return worlds;
}

const CourseWorld& CourseWorldOf(const std::string& scene) {
  const std::vector<CourseWorld>& all = CourseWorlds();
  for (const CourseWorld& w : all) {
    if (!w.scene.empty() && w.scene == scene) return w;
  }
  return all.back();
}

std::shared_ptr<const HorizonProfile> MakeSkyline(const CourseWorld& world) {
  auto profile = std::make_shared<HorizonProfile>();
  for (int i = 0; i < HorizonProfile::kSamples; ++i) {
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
  environment.look.horizon = MakeSkyline(world);
  sun.GetTransform().localRotation = LookRotation(-SunDirection(world.sunAzimuth, world.sunElevation));
  sun.color = Vec3(world.sunColor.ToVec4());
  sun.intensity = world.sunIntensity;
}

void BuildWorldScenery(CourseKit& kit, const CourseWorld& world) {
  BuildWorldScenery(kit, world, kit.Layout());
}

void BuildWorldScenery(CourseKit& kit, const CourseWorld& world, const CourseLayout& layout) {
  Bounds course;
  for (const Vec3& p : layout.startSpots) course.Add(p);
  for (const CourseCheckpoint& c : layout.checkpoints) course.Add(c.respawnPosition);
  for (const Ref<GoalTrigger>& g : layout.goals) {
    if (g) course.Add(g->GetTransform().Position());
  }
  if (!course.any) course.Add(Vec3(0.0f));
  const Vec3 centre = 0.5f * (course.min + course.max);
  const float length = std::max(course.max.z - course.min.z, 40.0f);
  const uint32_t seed = world.skylineSeed;

  // Islands bob well beside the course, alternating sides along it, clear of the chase camera.
  SceneryColours colours;
  for (size_t i = 0; i < 3 && i < world.leaves.size(); ++i) colours.leaves[i] = world.leaves[i];
  for (size_t i = 0; i < 3 && i < world.flowers.size(); ++i) colours.flowers[i] = world.flowers[i];
  colours.ground = world.islandGround;
  colours.rock = world.islandRock;
  // The ceremony's pedestals, which the round puts on an island of their own: scenery keeps clear of
  // the view of them.
  std::vector<Vec3> pedestals;
  if (const SceneObject* root = kit.GetScene().Find("Pedestals")) {
    for (const Transform* t : root->GetTransform().Children()) pedestals.push_back(t->Position());
  }
  auto nearCeremony = [&](const Vec3& p, float clearance) {
    return std::any_of(pedestals.begin(), pedestals.end(), [&](const Vec3& q) {
      return glm::length(Vec2(p.x - q.x, p.z - q.z)) < clearance;
    });
  };
  for (int i = 0; i < world.islands; ++i) {
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float along = (float(i) + 0.5f + 0.6f * (Hash(seed, i) - 0.5f)) / float(std::max(world.islands, 1));
    const float out = 34.0f + 40.0f * Hash(seed, i + 20);
    Vec3 at(side > 0 ? course.max.x + out : course.min.x - out, -6.0f + 18.0f * Hash(seed, i + 40),
            course.min.z - 10.0f + (length + 30.0f) * along);
    if (nearCeremony(at, 45.0f)) {
      side = -side;
      at.x = side > 0 ? course.max.x + out : course.min.x - out;
      if (nearCeremony(at, 45.0f)) continue;
    }
    BobbingIsland(kit, "FarIsland" + std::to_string(i + 1), at, 4.0f + 4.0f * Hash(seed, i + 60), int(seed) + i,
                  colours);
  }
  for (int i = 0; i < world.balloons; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const float along = (float(i) + 0.5f) / float(std::max(world.balloons, 1));
    const Vec3 at(side > 0 ? course.max.x + 10.0f + 12.0f * Hash(seed, i + 80)
                           : course.min.x - 10.0f - 12.0f * Hash(seed, i + 80),
                  course.max.y + 9.0f + 8.0f * Hash(seed, i + 100), course.min.z + length * along);
    Balloons(kit, "Balloons" + std::to_string(i + 1), at, 3 + i % 3, world.balloonColours, int(seed) * 3 + i);
  }
  for (int i = 0; i < world.flocks; ++i) {
    const Vec3 at(centre.x + 30.0f * (Hash(seed, i + 120) - 0.5f), course.max.y + 24.0f + 10.0f * Hash(seed, i + 140),
                  course.min.z + length * (float(i) + 0.5f) / float(world.flocks));
    Birds(kit, "Birds" + std::to_string(i + 1), at, 18.0f + 14.0f * Hash(seed, i + 160), 4 + i % 3, world.birds,
          int(seed) * 5 + i);
  }
  DressStartAndGoals(kit, layout, world.bunting, world.pole);
}

}  // namespace romp
