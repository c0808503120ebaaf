/*
 * Reads a folder of course files into a sorted list, leaving out those with findings, and keeps
 * the shipped list in memory for later calls. Each file is read and checked on its own first, and
 * only then compared with the ids already taken.
 */
#include "game/courses/CourseCatalogue.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace romp {

namespace fs = std::filesystem;

std::vector<CatalogueCourse> ReadCourseFolder(const fs::path& folder, std::vector<CourseFinding>* findings) {
  std::vector<fs::path> files;
  std::error_code error;
  // The error code overloads do not throw: a folder that is missing or cannot be read ends the
  // loop and gives an empty list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json" && it->is_regular_file(error)) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes it certain which of two files with one id counts
  // as the first.
  std::sort(files.begin(), files.end());

  std::vector<CatalogueCourse> courses;
  auto report = [&](const CourseFinding& finding) {
    Log::Warning("course " + finding.Line() + "; left out of the draw");
    if (findings) findings->push_back(finding);
  };
  std::set<std::string> ids;
  for (const fs::path& file : files) {
    CatalogueCourse course{.file = file, .doc = {}};
    const std::vector<CourseFinding> found = ReadCourseFile(file, course.doc);
    for (const CourseFinding& f : found) report(f);
    if (!found.empty()) continue;
    // Only files without findings get this far, so a broken file never claims an id.
    if (!ids.insert(course.doc.id).second) {
      report({.code = "course.duplicate", .file = file.string(), .piece = "", .field = "id",
              .detail = "another course file already has the id '" + course.doc.id + "'"});
      continue;
    }
    courses.push_back(std::move(course));
  }
  // Files are sorted by name already; a stable sort keeps that order among equal orders.
  std::stable_sort(courses.begin(), courses.end(),
                   [](const CatalogueCourse& a, const CatalogueCourse& b) { return a.doc.order < b.doc.order; });
  return courses;
}

fs::path PlayerCoursesDir() {
  return Paths::GameDataDir() / "courses";
}

const std::vector<CatalogueCourse>& ShippedCourses() {
  static std::mutex mutex;
  static std::map<fs::path, std::vector<CatalogueCourse>> read;
  // Held through the reading too, so two threads asking at once read the folder once.
  const std::lock_guard<std::mutex> lock(mutex);
  const fs::path folder = Paths::AssetDir() / "courses";
  auto it = read.find(folder);
  // Map entries stay where they are as others are added, so the returned reference outlives the
  // lock.
  if (it == read.end()) it = read.emplace(folder, ReadCourseFolder(folder)).first;
  return it->second;
}

}  // namespace romp
