// What the course checks cost, against what building the course costs, on each shipped course laid
// out from its file with the course kit (no round around it): an editor runs the checks after every edit, so they should
// cost a small part of one rebuild. Medians of several runs, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/NullPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/courses/CourseCatalogue.h"
#include "game/courses/CourseCheck.h"
#include "game/courses/CourseFileCheck.h"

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

}  // namespace

int main() {
  std::printf("course checks against the course's build, medians of %d runs\n", kRounds);
  for (const CatalogueCourse& course : ShippedCourses()) {
    std::vector<double> build, check, scratch;
    size_t findings = 0;
    for (int r = 0; r < kRounds; ++r) {
      auto scenes = std::make_unique<SceneManager>();
      NullPlatform platform;
      FrameLoop loop(*scenes, platform);
      const CourseLayout* layout = nullptr;
      scenes->Register("Bench", [&](Scene& s) {
        CourseKit kit(s);
        BuildCourse(kit, course.doc);
        layout = &kit.Layout();
      });
      const auto t0 = Wall::now();
      scenes->LoadScene("Bench");
      build.push_back(Ms(t0));
      const CourseCheckRules rules = CheckRulesFor(course.doc, course.doc.id);
      const auto t1 = Wall::now();
      findings = CheckCourse(*layout, rules).size();
      check.push_back(Ms(t1));
      // What the draw pays the first time it meets the course: a scratch build and its checks.
      const auto t2 = Wall::now();
      CheckCourseLayout(course.doc, course.doc.id);
      scratch.push_back(Ms(t2));
    }
    std::printf("%-15s build %7.2f ms   checks %6.2f ms   scratch build and checks %7.2f ms   (%zu findings)\n",
                course.doc.id.c_str(), Median(build), Median(check), Median(scratch), findings);
  }
  return 0;
}
