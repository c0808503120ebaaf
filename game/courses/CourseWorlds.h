#pragma once
// The world round each course: its sky, sun and time of day, the sea of clouds under it, the skyline
// on its horizon and the lively scenery beside it, one entry per course keyed by the course's scene
// name, with a default for any other course. The round applies it where it is assembled (BuildRound):
// the look always, the scenery only where something is drawn, since none of it enters the round.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/Environment.h"

namespace romp {

class CourseKit;
class CourseLayout;
class DirectionalLight;
class Environment;

struct CourseWorld {
  enum class Skyline { Hills, Peaks, Towers, Islands, Mesas };

  std::string scene;      // the course's scene name; empty for the default
  EnvironmentLook look;   // sky, fog, clouds and the sea (its horizon follows from skyline)
  float sunAzimuth = 0.0f;    // degrees from +z towards +x where the sun stands
  float sunElevation = 50.0f; // degrees above the horizon
  Color sunColor = Color::FromHex(0xFFF8EBFF);
  float sunIntensity = 1.0f;

  Skyline skyline = Skyline::Hills;
  Color skylineFar = Color::FromHex(0xC9D3F2FF);
  Color skylineNear = Color::FromHex(0xA9C8E8FF);
  uint32_t skylineSeed = 1;  // which of the shapes of its kind

  std::vector<Color> bunting;  // pennants and banners at the start and the goals, in turn
  Color pole = Color::FromHex(0xFFFFFFFF);
  std::vector<Color> leaves;   // trees on the floating islands
  std::vector<Color> flowers;
  Color islandGround = Color::FromHex(0xC9F2C0FF);
  Color islandRock = Color::FromHex(0xB7A8E8FF);
  int islands = 6;    // floating islands bobbing far beside the course
  int balloons = 4;   // bunches of balloons over it
  int flocks = 2;     // rings of birds
  Color birds = Color::FromHex(0xFFFFFFFF);
  std::vector<Color> balloonColours;
};

// Every course's entry, in catalogue order, then the default.
const std::vector<CourseWorld>& CourseWorlds();
// The entry for a scene name; the default for a course the table does not list.
const CourseWorld& CourseWorldOf(const std::string& scene);

// The skyline the world's kind, seed and colours describe.
std::shared_ptr<const HorizonProfile> MakeSkyline(const CourseWorld& world);
// Sets the sky, fog, sea and skyline on the environment and turns and colours the sun.
void ApplyWorldLook(const CourseWorld& world, Environment& environment, DirectionalLight& sun);
// Places the world's scenery round the course the kit recorded (its start, checkpoints and goals):
// floating islands, balloons and birds round it, bunting and banners at the start and the goals.
void BuildWorldScenery(CourseKit& kit, const CourseWorld& world);
// The same round the course another kit recorded.
void BuildWorldScenery(CourseKit& kit, const CourseWorld& world, const CourseLayout& layout);

}  // namespace romp
