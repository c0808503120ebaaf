#pragma once
// The world round a course: its sky, sun and time of day, the sea of clouds under it, the skyline on
// its horizon, the colours of its moving scenery and whether its start and goals are dressed. A
// course file gives it in its "world" (CourseFile.h); a course that gives none gets DefaultWorld().
// The round applies it where it is assembled (BuildRound): the look always, the scenery only where
// something is drawn, since none of it enters the round.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/Environment.h"
#include "game/courses/SceneryKit.h"

namespace romp {

class CourseKit;
class CourseLayout;
class DirectionalLight;
class Environment;

struct CourseWorld {
  enum class Skyline { Hills, Peaks, Towers, Islands, Mesas };

  EnvironmentLook look;   // sky, fog, clouds and the sea (its horizon follows from skyline)
  float sunAzimuth = 0.0f;    // degrees from +z towards +x where the sun stands
  float sunElevation = 50.0f; // degrees above the horizon
  Color sunColor = Color::FromHex(0xFFF8EBFF);
  float sunIntensity = 1.0f;

  Skyline skyline = Skyline::Hills;
  Color skylineFar = Color::FromHex(0xC9D3F2FF);
  Color skylineNear = Color::FromHex(0xA9C8E8FF);
  uint32_t skylineSeed = 1;  // which of the shapes of its kind

  bool dress = true;           // bunting and banners at the start and the goals
  std::vector<Color> bunting;  // their colours, in turn
  Color pole = Color::FromHex(0xFFFFFFFF);

  // What moving scenery is drawn in where a piece gives no colours of its own.
  std::vector<Color> leaves;
  std::vector<Color> flowers;
  Color islandGround = Color::FromHex(0xC9F2C0FF);
  Color islandRock = Color::FromHex(0xB7A8E8FF);
  Color birds = Color::FromHex(0xFFFFFFFF);
  std::vector<Color> balloonColours;

  // The colours of a floating island from leaves, flowers, ground and rock.
  SceneryColours IslandColours() const;
};

// The world of a course that gives none of its own: a soft noon sky over a sea of clouds, low hills.
const CourseWorld& DefaultWorld();

// The skyline the world's kind, seed and colours describe.
std::shared_ptr<const HorizonProfile> MakeSkyline(const CourseWorld& world);
// Sets the sky, fog, sea and skyline on the environment and turns and colours the sun.
void ApplyWorldLook(const CourseWorld& world, Environment& environment, DirectionalLight& sun);
// The scenery the world asks of the course the kit recorded: bunting and banners at its start and
// goals (what a course file places itself is built with its pieces).
void BuildWorldScenery(CourseKit& kit, const CourseWorld& world);
// The same round the course another kit recorded.
void BuildWorldScenery(CourseKit& kit, const CourseWorld& world, const CourseLayout& layout);

}  // namespace romp
