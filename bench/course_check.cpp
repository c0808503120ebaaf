// What the course checks cost, against what building the course costs, on each race course laid out
// with the course kit (no round around it): an editor runs the checks after every edit, so they should
// cost a small part of one rebuild. Medians of several runs, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/NullPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/courses/BumbleMeadowScene.h"
#include "game/courses/CloverCrossingScene.h"
#include "game/courses/CourseCheck.h"
#include "game/courses/WhirlSummitScene.h"
#include "game/courses/WobbleIslesScene.h"

namespace {

using namespace romp;
using Wall = std::chrono::steady_clock;

constexpr int kRounds = 9;

double Ms(Wall::time_point since) {
  return std::chrono::duration<double, std::milli>(Wall::now() - since).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Course {
  const char* name;
  std::function<RoundSpec(CourseKit&)> layOut;
};

}  // namespace

int main() {
  const std::vector<Course> courses = {
      {"BumbleMeadow", LayOutBumbleMeadow},
      {"CloverCrossing", LayOutCloverCrossing},
      {"WobbleIsles", LayOutWobbleIsles},
      {"WhirlSummit", LayOutWhirlSummit},
  };
  std::printf("course checks against the course's build, medians of %d runs\n", kRounds);
  for (const Course& course : courses) {
    std::vector<double> build, check;
    size_t findings = 0;
    for (int r = 0; r < kRounds; ++r) {
      auto scenes = std::make_unique<SceneManager>();
      NullPlatform platform;
      FrameLoop loop(*scenes, platform);
      const CourseLayout* layout = nullptr;
      int runners = 0;
      scenes->Register("Bench", [&](Scene& s) {
        CourseKit kit(s);
        runners = course.layOut(kit).bots + 1;
        layout = &kit.Layout();
      });
      const auto t0 = Wall::now();
      scenes->LoadScene("Bench");
      build.push_back(Ms(t0));
      const CourseCheckRules rules{.course = course.name, .runners = runners};
      const auto t1 = Wall::now();
      findings = CheckCourse(*layout, rules).size();
      check.push_back(Ms(t1));
    }
    std::printf("%-15s build %7.2f ms   checks %6.2f ms   (%zu findings)\n", course.name, Median(build),
                Median(check), findings);
  }
  return 0;
}
